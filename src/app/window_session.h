#pragma once
// A player's session in a window, one turn of the loop at a time: the window's events (back,
// pause, fullscreen, the frame-time overlay, quit), the turn card while the window is held
// sideways, then a frame on the real clock unless the screen rests (app/idle_rest.h). The frame driver
// (platform/loop/frame_driver.h) decides when the next turn comes.
#include <chrono>

#include "app/game_session.h"
#include "app/idle_rest.h"
#include "app/run_report.h"
#include "app/window_frames.h"
#include "platform/loop/frame_driver.h"

union SDL_Event;

namespace drift_app {

class WindowSession {
 public:
  WindowSession(GameSession& g, RunReport& report);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;
  platform::FrameTurn Turn();

 private:
  using Clock = std::chrono::steady_clock;
  platform::FrameTurn Step();
  // The last turn: --screenshot gets its frame.
  platform::FrameTurn Ended();
  // False once the window is closed.
  bool HandleEvent(const SDL_Event& e);
  // Event watch: a window going out of sight pauses at once, as a hidden browser page gets no
  // more frames to take its events in (and its sound would go on).
  static int WatchFocus(void* self, SDL_Event* e);
  // Tells the surroundings when the run's clock stops or starts again.
  void SignalPauseChange();
  // Held sideways (too short for the game), the window shows a card asking to turn it, and a run
  // under way pauses under it.
  void FollowTheWindowsShape();
  bool WaitingForPlayer() const;

  GameSession& g_;
  RunReport& report_;
  Clock::time_point last_;
  const Clock::time_point start_;
  IdleRest rest_;
  WindowFrames frames_;
  bool drawn_ = false;
  bool paused_ = false;
  bool sideways_ = false;
  platform::FrameTurn::Kind previous_ = platform::FrameTurn::Kind::kDrawn;
};

}  // namespace drift_app
