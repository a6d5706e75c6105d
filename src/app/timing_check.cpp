/*
 * Compares a replay's finger with what an autoplayer would have done on the same frames. Each call
 * first scores the frame just run against the decision made one call earlier, then asks for the
 * next decision.
 */
#include "app/timing_check.h"

#include "app/game_session.h"
#include "game/cars/player_behaviour.h"
#include "platform/loop/engine.h"

namespace drift_app {

void TimingCheck::AfterFrame() {
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  const bool run_frame = car && car->isActive() && g_.engine->services().time.frame_delta > 0;
  const bool down = g_.input.held();
  if (run_frame) {
    const bool changed = down != finger_down_;
    const bool autoplayer_changed = decided_down_ != autoplayer_down_;
    changes_ += changed;
    // A match needs both to change on this frame and to the same state.
    matches_ += changed && autoplayer_changed && decided_down_ == down;
  }
  finger_down_ = down;
  autoplayer_down_ = decided_down_;
  // It decides from what the coming frame starts with, as it does when it plays.
  if (car && car->isActive()) {
    decided_down_ = autoplayer_.Held(*g_.engine->scene(), *car, platform::Engine::kGameFrame);
  } else {
    autoplayer_.Reset();
    decided_down_ = false;
  }
}

std::string TimingCheck::HeldReason() const {
  // With 20 changes, 16 matches hold the run and 15 do not.
  if (changes_ < kLeastChanges || matches_ < kMachineShare * changes_) return {};
  return std::to_string(matches_) + " of the run's " + std::to_string(changes_) +
         " presses and releases came on the very frames the game's autoplayer chooses";
}

}  // namespace drift_app
