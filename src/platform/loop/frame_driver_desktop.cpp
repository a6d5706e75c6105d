#include <SDL.h>

#include <thread>

#include "platform/loop/frame_driver.h"
#include "platform/loop/frame_pacer.h"
#include "platform/loop/latency_hint.h"
#include "platform/loop/show_time.h"

namespace platform {

void DriveFrames(std::function<FrameTurn()> turn, std::function<void()> finish, FramePacing pacing) {
  FramePacer pacer(pacing.refresh_rate, pacing.cap, pacing.display_waits);
  bool shown_before = false;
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
        ShowTime::Aim(std::nullopt);
        break;
      case FrameTurn::Kind::kDrawn: {
        // Frames on the real clock are due at set times.
        if (!shown_before) AskForShortSlices();
        shown_before = true;
        const auto start = pacer.Next(done.shown, ShowTime::last_ready());
        ShowTime::Aim(pacer.show_at());
        std::this_thread::sleep_until(start);
        break;
      }
    }
  }
}

}  // namespace platform
