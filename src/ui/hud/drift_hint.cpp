#include "ui/hud/drift_hint.h"

#include <cmath>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/track/point.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {
namespace {

constexpr std::string_view kHold = "HOLD";
constexpr std::string_view kLetGo = "LET GO";

int DriftNumber(const platform::Node* point) {
  const auto* drift_point = point ? point->GetComponent<Game::Point>() : nullptr;
  return drift_point ? drift_point->GetScore().value_or(-1) : -1;
}

bool Facing(float heading, float road) {
  const float apart = std::remainder(heading - road, 360.0f);
  return std::abs(apart) < DriftHint::kFacingDegrees;
}

}  // namespace

void DriftHint::Start() {
  learnt_ = Game::Progress::Of(*this).drift_learnt();
  Show("");
}

void DriftHint::LateUpdate() {
  if (learnt_) return;
  const Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance();
  if (!car || !car->isActive() || car->run_over()) {
    Show("");
    return;
  }
  const platform::Node* point = car->select_point();
  const bool drifting = point && !car->circle_points().empty();
  if (drifting) drift_point_score_ = DriftNumber(point);
  // Let go after the car passed its drift's own marker: the car straightens onto the road.
  if (was_drifting_ && !drifting && drift_point_score_ == car->current_score() &&
      ++good_drifts_ >= kGoodDrifts) {
    Learnt();
    return;
  }
  was_drifting_ = drifting;
  if (drifting) {
    const bool passed = drift_point_score_ == car->current_score();
    Show(passed && Facing(car->node().rotation().EulerZ(), car->current_rot_angle()) ? kLetGo : "");
  } else {
    const bool can_drift = point && car->time_cd() >= Game::PlayerBehaviour::kCountdownTime;
    Show(can_drift ? kHold : "");
  }
}

void DriftHint::Show(std::string_view text) {
  if (auto* label = node().GetComponent<platform::UiText>(); label && label->text != text) label->text = text;
}

void DriftHint::Learnt() {
  learnt_ = true;
  Show("");
  Game::Progress::Of(*this).SetDriftLearnt(true);
}

}  // namespace Project::UI
