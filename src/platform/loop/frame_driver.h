#pragma once
// Who calls a session's frames. On the desktop the game keeps the loop itself and sleeps
// between frames; in the browser the page must never block, so the frames run on the
// browser's animation frames and the call that starts them returns at once.
#include <chrono>
#include <functional>

namespace platform {

// What one turn of the loop did, which tells the driver when the next turn is due.
struct FrameTurn {
  enum class Kind {
    kDrawn,      // a frame on the real clock, shown at `shown`: the next when the display is due
    kSimulated,  // a frame on a simulated clock: the next at once
    kResting,    // nothing drawn while the game waits for the player: the next after an event
    kDone,       // the session is over
  };
  Kind kind;
  std::chrono::steady_clock::time_point shown{};
};

// The display the frames are shown on, for the desktop's pacing (platform/loop/frame_pacer.h).
// The browser's animation frames come on the display's refresh by themselves and take none.
struct FramePacing {
  int refresh_rate = 0;        // Hz, 0 when the display does not say
  int cap = 0;                 // at most this many frames a second, 0 for none
  bool display_waits = false;  // presenting waits for the refresh (vsync)
};

// Calls `turn` until it answers kDone, then `finish`. On the desktop it returns after
// `finish`; in the browser it returns at once and keeps both functions (and what they hold)
// alive until then.
void DriveFrames(std::function<FrameTurn()> turn, std::function<void()> finish, FramePacing pacing = {});

}  // namespace platform
