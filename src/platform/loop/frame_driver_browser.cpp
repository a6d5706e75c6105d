#include <emscripten.h>

#include "platform/loop/frame_driver.h"

namespace platform {
namespace {

struct Frames {
  std::function<FrameTurn()> turn;
  std::function<void()> finish;
};

// Frames on the simulated clock run several to an animation frame, within this share of it,
// so a timed demo runs faster than real time and the page still answers.
constexpr double kSimulatedBudgetMs = 12;

void OnAnimationFrame(void* arg) {
  auto* frames = static_cast<Frames*>(arg);
  const double start = emscripten_get_now();
  FrameTurn::Kind turn = frames->turn().kind;
  while (turn == FrameTurn::Kind::kSimulated && emscripten_get_now() - start < kSimulatedBudgetMs)
    turn = frames->turn().kind;
  if (turn != FrameTurn::Kind::kDone) return;
  emscripten_cancel_main_loop();
  frames->finish();
  delete frames;
}

}  // namespace

// A resting turn costs next to nothing, so every animation frame takes a turn.
void DriveFrames(std::function<FrameTurn()> turn, std::function<void()> finish, FramePacing) {
  emscripten_set_main_loop_arg(&OnAnimationFrame, new Frames{std::move(turn), std::move(finish)}, 0, false);
}

}  // namespace platform
