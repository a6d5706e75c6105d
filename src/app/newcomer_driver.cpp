/*
 * Drives by the on-screen hint alone. Held waits for the cue that would change the finger's state,
 * starts a randomly varied delay when it first appears, and flips the finger once that delay has
 * run out.
 */
#include "app/newcomer_driver.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "ui/hud/drift_hint.h"

namespace drift_app {

using Project::UI::DriftHint;

void NewcomerDriver::Reset() {
  holding_ = false;
  heard_ = false;
  edge_in_.reset();
  held_for_ = 0;
}

const DriftHint* NewcomerDriver::Hint(platform::Scene& scene) {
  if (!hint_) {
    scene.ForEachBehaviour([this](platform::Behaviour& b) {
      if (auto* hint = dynamic_cast<DriftHint*>(&b)) hint_ = hint;
    });
  }
  return hint_.get();
}

float NewcomerDriver::EdgeDelay() {
  return std::max(0.0f, reaction_ + random_.Range(-kEdgeErrorSeconds, kEdgeErrorSeconds));
}

bool NewcomerDriver::Held(platform::Scene& scene, const Project::Game::PlayerBehaviour&, float dt) {
  const DriftHint* hint = Hint(scene);
  const DriftHint::Cue cue = hint ? hint->cue() : DriftHint::Cue::kNone;
  // The word the player waits for: HOLD with the finger up, LET GO with it down.
  const DriftHint::Cue awaited = holding_ ? DriftHint::Cue::kLetGo : DriftHint::Cue::kHold;
  if (cue != awaited) {
    heard_ = false;
  } else if (!heard_) {
    heard_ = true;
    edge_in_ = EdgeDelay();
  }
  if (holding_) held_for_ += dt;
  // A delay once started runs to its end even if the cue disappears meanwhile. The give-up branch
  // is reached only with no delay pending, and lifts the finger when no cue to let go has come in
  // time.
  if (edge_in_) {
    *edge_in_ -= dt;
    if (*edge_in_ <= 0) {
      edge_in_.reset();
      holding_ = !holding_;
      held_for_ = 0;
      heard_ = false;
    }
  } else if (holding_ && held_for_ > kGiveUpSeconds) {
    holding_ = false;
    held_for_ = 0;
  }
  return holding_;
}

}  // namespace drift_app
