#include "platform/loop/show_time.h"

#include <thread>

namespace platform {
namespace {

// One game loop and one window a program.
std::optional<ShowTime::Clock::time_point> aim;
std::optional<ShowTime::Clock::time_point> ready;

}  // namespace

void ShowTime::Aim(std::optional<Clock::time_point> at) {
  aim = at;
}

void ShowTime::WaitToShow() {
  ready = Clock::now();
  if (aim && *aim > *ready) std::this_thread::sleep_until(*aim);
}

std::optional<ShowTime::Clock::time_point> ShowTime::last_ready() {
  return ready;
}

}  // namespace platform
