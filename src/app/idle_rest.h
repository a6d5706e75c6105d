#pragma once
// A window left alone on a screen that waits for the player (the menu, a finished run) stops
// drawing after a while, so a game left open does not keep a core busy; any event (a move of
// the mouse over the window, a key, the window shown again) wakes it at once.
#include <chrono>

namespace drift_app {

class IdleRest {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kRestAfter{10};

  explicit IdleRest(Clock::time_point now) : last_event_(now) {}

  void Event(Clock::time_point now) { last_event_ = now; }
  // `waiting`: no run is being driven, so nothing on screen needs the player's eye.
  bool Resting(Clock::time_point now, bool waiting) const {
    return waiting && now - last_event_ >= kRestAfter;
  }

 private:
  Clock::time_point last_event_;
};

}  // namespace drift_app
