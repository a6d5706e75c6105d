#include "app/expert_driver.h"

#include "game/cars/drift_forecast.h"
#include "game/cars/player_behaviour.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/point.h"
#include "platform/scene/node.h"

namespace drift_app {
namespace {

using platform::Node;
using platform::Vec3;
using Project::Game::PlayerBehaviour;

// The road runs this far from a drift point; the car fits on it between these radii.
constexpr float kRoadRadius = 1.2f;
constexpr float kWidestSafeRadius = 1.75f;
constexpr float kStep = 1.0f / 60.0f;

// The drift point ahead that the car has not passed yet, nearest first.
Node* NextPoint(const PlayerBehaviour& car, float& distance) {
  const auto* environment = Project::Game::EnviromentBehaviour::instance();
  if (!environment || !environment->points_transform) return nullptr;
  Node* best = nullptr;
  distance = PlayerBehaviour::kSelectDistance;
  const Vec3 position = car.node().position();
  for (Node* child : environment->points_transform->children()) {
    const auto* point = child->GetComponent<Project::Game::Point>();
    const auto score = point ? point->GetScore() : std::nullopt;
    if (!score || *score <= car.current_score()) continue;
    const float d = Vec3::Distance(child->position(), position);
    if (d < distance) {
      distance = d;
      best = child;
    }
  }
  return best;
}

}  // namespace

bool ExpertDriver::Held(platform::Scene&, const PlayerBehaviour& car, float) {
  float distance = 0;
  if (!holding_) {
    Node* point = NextPoint(car, distance);
    // Hold as the point comes alongside: at the road's own radius when the car runs inside it,
    // else at the nearest the point gets (it is alongside within the next frame's travel).
    bool alongside = false;
    if (point) {
      const Vec3 to_point = point->position() - car.node().position();
      const Vec3 heading = car.node().up();
      const float ahead = Vec3::Dot(to_point, heading);
      const float step = car.current_speed() * kStep * 1.5f;
      alongside = distance <= kRoadRadius || (ahead <= step && distance < kWidestSafeRadius);
    }
    if (alongside && car.time_cd() >= PlayerBehaviour::kCountdownTime) {
      holding_ = true;
      hold_time_ = 0;
      last_offset_ = 1e9f;
    }
  } else {
    hold_time_ += kStep;
    Node* point = car.select_point();
    const bool passed = point && point->GetComponent<Project::Game::Point>() &&
                        point->GetComponent<Project::Game::Point>()->GetScore() == car.current_score();
    if (!point || hold_time_ > 4.0f || (passed && ReleaseNow(car, *point))) {
      holding_ = false;
    }
  }
  return holding_;
}

bool ExpertDriver::ReleaseNow(const PlayerBehaviour& car, const Node& point) {
  const float offset = Project::Game::ReleaseOffset(car, point, 0);
  const bool now = offset > last_offset_ || offset < 0.03f;
  last_offset_ = offset;
  return now;
}

}  // namespace drift_app
