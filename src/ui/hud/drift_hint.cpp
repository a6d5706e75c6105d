#include "ui/hud/drift_hint.h"

#include <algorithm>
#include <cmath>

#include "game/cars/drift_forecast.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/track/point.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {
namespace {

using Game::PlayerBehaviour;

int DriftNumber(const platform::Node* point) {
  const auto* drift_point = point ? point->GetComponent<Game::Point>() : nullptr;
  return drift_point ? drift_point->GetScore().value_or(-1) : -1;
}

// A car slower than this is taken to be this slow, so a press's moment stays finite.
constexpr float kSlowest = 0.1f;
// The best release is looked for this many steps of this ahead (0.6 s).
constexpr int kForecastSteps = 18;
constexpr float kForecastStep = 1.0f / 30;

bool Drifting(const PlayerBehaviour& car) {
  return car.select_point() && !car.circle_points().empty();
}

}  // namespace

void DriftHint::Start() {
  Show(Cue::kNone);
}

void DriftHint::LateUpdate() {
  const PlayerBehaviour* car = PlayerBehaviour::instance();
  if (!car || !car->isActive() || car->run_over()) {
    if (running_) RunEnded();
    praise_left_ = 0;
    Show(Cue::kNone);
    return;
  }
  // Whether the hint teaches is decided as the run starts: the settings may ask for it again on
  // the menu.
  if (!running_) learnt_ = Game::Progress::Of(*this).drift_learnt();
  running_ = true;
  if (learnt_) return;
  const bool drifting = Drifting(*car);
  if (drifting) drift_point_score_ = DriftNumber(car->select_point());
  // Let go after the car passed its drift's own marker, where the hint said: a good drift.
  if (was_drifting_ && !drifting && drift_point_score_ == car->current_score() && cue_ == Cue::kLetGo) {
    ++good_drifts_;
    praise_left_ = kPraiseSeconds;
  }
  was_drifting_ = drifting;
  if (praise_left_ > 0) praise_left_ -= services().time.frame_delta;
  // Nothing to act on behind the pause card or while it counts back in.
  Show(services().time.paused ? Cue::kNone : CueFor(*car));
}

DriftHint::Cue DriftHint::CueFor(const PlayerBehaviour& car) const {
  const platform::Node* point = car.select_point();
  if (!point) return Cue::kNone;
  if (Drifting(car)) return TimeToLetGo(car, *point) ? Cue::kLetGo : Cue::kNone;
  return TimeToHold(car, *point) ? Cue::kHold : Cue::kNone;
}

bool DriftHint::TimeToHold(const PlayerBehaviour& car, const platform::Node& point) const {
  // A press now would start no drift yet.
  if (car.time_cd() < PlayerBehaviour::kCountdownTime) return false;
  const platform::Vec3 to = point.position() - car.node().position();
  const float ahead = platform::Vec3::Dot(to, car.node().up());
  const float distance = to.Length();
  if (ahead > kHoldFurthestAhead || ahead < -kHoldFurthestBehind || distance > kHoldFurthest ||
      distance < kHoldNearest)
    return false;
  const float beside = std::sqrt(std::max(distance * distance - ahead * ahead, 0.0f));
  const float best_ahead = std::max(
      beside < kRoadRadius ? std::sqrt(kRoadRadius * kRoadRadius - beside * beside) : 0.0f, kBestPressAhead);
  return (ahead - best_ahead) / std::max(car.current_speed(), kSlowest) <= kHoldLeadSeconds;
}

bool DriftHint::TimeToLetGo(const PlayerBehaviour& car, const platform::Node& point) const {
  // Before its marker the car has no heading to straighten onto.
  if (drift_point_score_ != car.current_score()) return false;
  const float now = Game::ReleaseOffset(car, point, 0);
  if (now > kOnTheRoad) return false;
  // The best release: where the car would end nearest the road's middle.
  float best = now, best_in = 0;
  for (int step = 1; step <= kForecastSteps; ++step) {
    const float in = static_cast<float>(step) * kForecastStep;
    if (const float offset = Game::ReleaseOffset(car, point, in); offset < best) {
      best = offset;
      best_in = in;
    }
  }
  return best_in <= kLetGoLeadSeconds;
}

void DriftHint::RunEnded() {
  running_ = false;
  was_drifting_ = false;
  if (!learnt_ && good_drifts_ >= kGoodDrifts) Game::Progress::Of(*this).SetDriftLearnt(true);
  good_drifts_ = 0;
}

void DriftHint::Show(Cue cue) {
  cue_ = cue;
  std::string_view text;
  if (cue == Cue::kHold)
    text = kHoldText;
  else if (cue == Cue::kLetGo)
    text = kLetGoText;
  else if (praise_left_ > 0 && good_drifts_ > 0)
    text = kPraise[static_cast<std::size_t>(good_drifts_ - 1) % kPraise.size()];
  if (auto* label = node().GetComponent<platform::UiText>(); label && label->text != text) label->text = text;
}

}  // namespace Project::UI
