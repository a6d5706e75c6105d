// The rival's drive: choosing its drift point, approaching it, circling it and cruising on.
#include "game/cars/car_ai.h"

#include <algorithm>

#include "game/cars/drift_geometry.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/point.h"
#include "game/support/scene_random.h"
#include "game/track/stack.h"  // point.h needs it complete for its inline set_stack
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kShadowOffset = 0.05f;
constexpr float kDriftVolume = 0.2f;

}  // namespace

void CarAI::Awake() {
  // The largest circle, so a drift never grows the list.
  circle_points_.reserve(static_cast<std::size_t>(platform::TruncToInt(RivalCircleSteps(kLineLength))));
}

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
  EndDriftOfLostPoint();
  select_point_ = GetNearestPoint();
}

Node* CarAI::GetNearestPoint() const {
  if (drifting()) return select_point_.get();
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  if (!environment || !environment->points_transform) return nullptr;
  return NearestPoint(*environment->points_transform, node().position(), kSelectDistance, point_cache_.get());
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
  if (distance > acc_ + kDriftReach) {
    node().set_rotation(Quat::Lerp(node().rotation(), facing, dt));
  } else if (circle_points_.empty()) {
    StartDrift(point);
  }
  if (!line_img) return;
  if (!line_img->active_self()) line_img->SetActive(true);
  line_img->set_position(position);
  line_img->set_rotation(facing);
  line_img->set_local_scale({1, kLineScalePerUnit * distance, 1});
}

void CarAI::CreateCircle(Vec3 p0, float distance) {
  FillCircle(circle_points_, p0, distance, RivalCircleSteps(distance));
}

void CarAI::StartDrift(Node& point) {
  const Vec3 position = node().position();
  const float distance = std::min(Vec3::Distance(position, point.position()), kLineLength);
  CreateCircle(point.position(), distance);
  // A point the rival is almost on has no circle to go round: no drift.
  if (circle_points_.empty()) return;
  distance_to_point_ = distance;

  enable_auto_rot_ = false;
  if (wheel_smoke) wheel_smoke_cache_ = &wheel_smoke.Instantiate(scene(), position, node().rotation());
  const Point* drift_point = point.GetComponent<Point>();
  const bool is_right = drift_point && drift_point->is_right();
  if (is_right) std::reverse(circle_points_.begin(), circle_points_.end());
  point_index_circle_ = StartIndex(circle_points_, position + node().up() * kLookAhead, point_index_circle_);
  dim_angle_ = is_right ? -kLean : kLean;
  if (drift_audio) {
    drift_audio->Play();
    drift_audio->set_volume(kDriftVolume);
    drift_audio->set_pitch(SceneRandom(*this).Range(0.9f, 1.1f));
  }
  point_cache_ = &point;
}

void CarAI::Drift(float dt) {
  // Only a circle of another size, made while the index pointed further on, can leave it
  // outside; the drift then goes on from the circle's start.
  if (point_index_circle_ < 0 || point_index_circle_ >= static_cast<int>(circle_points_.size()))
    point_index_circle_ = 0;
  const Vec3 target = circle_points_[static_cast<std::size_t>(point_index_circle_)];
  const Vec3 position = Vec3::MoveTowards(node().position(), target, dt * current_speed_ * 1.2f);
  node().set_position(position);
  node().set_rotation(Quat::Lerp(node().rotation(), FacingRotation(position, select_point_->position()),
                                 dt * speed_ * 0.75f));
  // Not clamped: a long drift runs the rival backwards, as it does the player's car.
  current_speed_ -= 0.2f * dt;
  if (drift_audio) drift_audio->set_volume(speed_ > 0 ? current_speed_ / speed_ * kDriftVolume : 0.0f);
  if (Vec3::Distance(position, target) < kReachedTarget)
    point_index_circle_ = (point_index_circle_ + 1) % static_cast<int>(circle_points_.size());
}

void CarAI::Cruise(float dt) {
  if (current_speed_ != speed_) current_speed_ += (speed_ - current_speed_) * platform::Clamp01(5 * dt);
  node().Translate({0, dt * current_speed_, 0});
  if (enable_auto_rot_ && t_anim_ <= 1) {
    t_anim_ += dt * current_speed_;
    const float angle = current_rot_angle_ + dim_angle_ * rot_anim.Evaluate(t_anim_);
    node().set_rotation(Quat::LerpUnclamped(node().rotation(), Quat::FromZ(angle), dt * 10));
  }
}

void CarAI::EndDrift() {
  select_point_.reset();
  if (line_img) line_img->SetActive(false);
  circle_points_.clear();
  if (wheel_smoke_cache_) {
    StopDriftSmoke();
    scene().Destroy(wheel_smoke_cache_.get(), kSmokeLinger);
    wheel_smoke_cache_.reset();
  }
}

void CarAI::EndDriftOfLostPoint() {
  // The generator removed the point mid-drift: there is nothing left to circle.
  if (!select_point_ && !circle_points_.empty()) EndDrift();
}

void CarAI::StopDriftSmoke() const {
  if (!wheel_smoke_cache_) return;
  if (Node* emitter = wheel_smoke_cache_->child(0))
    if (auto* effect = emitter->GetComponent<platform::ParticleEffect>()) effect->Stop();
}

void CarAI::LateUpdate() {
  const Vec3 position = node().position();
  if (Node* shadow = node().child(0))
    shadow->set_position({position.x - kShadowOffset, position.y - kShadowOffset, 0});
  if (wheel_smoke_cache_) {
    wheel_smoke_cache_->set_position(position);
    wheel_smoke_cache_->set_rotation(node().rotation());
  } else if (drift_audio && drift_audio->volume() > 0) {
    drift_audio->set_volume(drift_audio->volume() - services().time.delta);
  }
}

}  // namespace Project::Game
