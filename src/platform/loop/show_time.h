#pragma once
// When the frame being drawn is to be shown. The desktop's loop starts a frame a little before
// its time on the display's rhythm, by about as long as frames take to draw, and the window holds
// the finished frame until that time: a frame slow to draw (a busy machine kept the game
// waiting) is still shown on time, and the time between frames shown stays the display's.
#include <chrono>
#include <optional>

namespace platform {

class ShowTime {
 public:
  using Clock = std::chrono::steady_clock;
  // The loop: the frame about to be drawn is due on screen at `at`; none to show it when drawn.
  static void Aim(std::optional<Clock::time_point> at);
  // The window, its frame drawn: waits for the frame's time on screen.
  static void WaitToShow();
  // When the last frame was ready to show, before any wait.
  static std::optional<Clock::time_point> last_ready();
};

}  // namespace platform
