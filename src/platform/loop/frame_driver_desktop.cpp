#include <SDL.h>

#include <thread>

#include "platform/loop/frame_driver.h"

namespace platform {

void DriveFrames(std::function<FrameTurn()> turn, std::function<void()> finish) {
  for (;;) {
    const FrameTurn done = turn();
    switch (done.kind) {
      case FrameTurn::Kind::kDone:
        finish();
        return;
      case FrameTurn::Kind::kSimulated:
        break;
      case FrameTurn::Kind::kResting:
        // Sleeps until something happens (or the run's time limit comes closer).
        SDL_WaitEventTimeout(nullptr, 250);
        break;
      case FrameTurn::Kind::kDrawn:
        std::this_thread::sleep_until(done.next_frame);
        break;
    }
  }
}

bool HeadlessRunsAreShown() { return false; }

}  // namespace platform
