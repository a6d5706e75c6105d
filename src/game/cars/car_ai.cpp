// The rival's drive: choosing its drift point, approaching it, circling it and cruising on.
#include "game/cars/car_ai.h"

#include "game/cars/drift_geometry.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/core/mathf.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/node.h"

namespace Project::Game {

using platform::Node;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kDriftVolume = 0.2f;

// A rival's circle has points about 0.5 apart, and its drift sound fades within a second.
constexpr DriftHandling kRivalHandling{RivalCircleSteps, CarAI::kLean, kDriftVolume, 1.0f};

}  // namespace

CarAI::CarAI() : DriftCar(kRivalHandling) {}

// The steering sets the node's rotation itself, so physics must not turn the body. Smoke waits for
// the release.
void CarAI::Start() {
  rb_ = node().GetComponent<platform::RigidBody>();
  if (smoke) smoke->Stop();
  if (rb_) rb_->set_freeze_rotation(true);
}

void CarAI::set_isActive(bool value) {
  active_ = value;
  if (value && smoke) smoke->Play();
}

void CarAI::FixedUpdate() {
  if (!active_) return;
  // Checked before choosing again, as a new choice could hide that the circled point is gone.
  EndDriftOfLostPoint();
  select_point_ = NearestDriftPoint(kSelectDistance, point_cache_.get());
}

void CarAI::Update() {
  if (!active_) return;
  EndDriftOfLostPoint();
  const float dt = services().time.delta;
  if (select_point_) {
    HandlePoint(*select_point_, dt);
  } else if (line_img && line_img->active_self()) {
    line_img->SetActive(false);
  }
  // Asked after the point is handled, so a drift begun there already moves the car in this frame.
  if (drifting()) {
    Drift(dt);
  } else {
    Cruise(dt);
  }
}

void CarAI::HandlePoint(Node& point, float dt) {
  const Vec3 position = node().position();
  const float distance = Vec3::Distance(position, point.position());
  const Quat facing = FacingRotation(position, point.position());
  // With a margin of 0.2 the limit is 1.52: at 1.8 the car still steers towards the point, at 1.5
  // it tries to start the drift. A drift under way has circle points and is not started again, and
  // the point is remembered only once a start succeeds.
  if (distance > acc_ + kDriftReach) {
    node().set_rotation(Quat::Lerp(node().rotation(), facing, dt));
  } else if (circle_points_.empty() && StartDrift(point)) {
    point_cache_ = &point;
  }
  if (line_img) PlaceGuideLine(*line_img, position, facing, distance);
}

Quat CarAI::DriftTurn(Quat facing, float dt) const {
  return Quat::Lerp(node().rotation(), facing, dt * speed_ * 0.75f);
}

// Loudness follows speed: half of full speed gives 0.1. A zero top speed gives silence instead of
// a division by zero.
float CarAI::DriftVolume() const {
  return speed_ > 0 ? current_speed_ / speed_ * kDriftVolume : 0.0f;
}

void CarAI::Cruise(float dt) {
  CruiseAhead(dt);
  // The turn's curve advances with distance, not time: at speed 2 and a step of 0.02 it moves on
  // by 0.04. Passing a score marker sets it back to 0, and beyond 1 the car keeps its heading.
  if (enable_auto_rot_ && t_anim_ <= 1) {
    t_anim_ += dt * current_speed_;
    // From a base of 90 with a difference of -90, a curve value of 0.5 aims at 45 degrees.
    const float angle = current_rot_angle_ + dim_angle_ * rot_anim.Evaluate(t_anim_);
    node().set_rotation(Quat::LerpUnclamped(node().rotation(), Quat::FromZ(angle), dt * 10));
  }
}

void CarAI::EndDriftOfLostPoint() {
  // The generator removed the point mid-drift: there is nothing left to circle.
  if (!select_point_ && !circle_points_.empty()) EndDrift();
}

void CarAI::RegisterType(platform::ComponentRegistry& registry) {
  auto& type = registry.Add<CarAI>("CarAI");
  AddDriftFields(type);
  type.Field("accuracy", &CarAI::accuracy);
}

}  // namespace Project::Game
