#include <SDL.h>

#include <thread>

#include "platform/loop/frame_driver.h"
#include "platform/loop/frame_pacer.h"

namespace platform {

void DriveFrames(std::function<FrameTurn()> turn, std::function<void()> finish, FramePacing pacing) {
  FramePacer pacer(pacing.refresh_rate, pacing.cap, pacing.display_waits);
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
        pacer.Restart();
        break;
      case FrameTurn::Kind::kDrawn:
        std::this_thread::sleep_until(pacer.Next(done.shown));
        break;
    }
  }
}

}  // namespace platform
