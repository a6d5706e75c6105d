// The player car's frame step: holding onto a drift point, releasing it, and moving.
#include <algorithm>
#include <cmath>

#include "game/cars/drift_geometry.h"
#include "game/cars/player_behaviour.h"
#include "game/track/point.h"
#include "game/support/scene_random.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/curve.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Quat;
using platform::Vec3;

namespace {

// Half volume at cruising speed, fading as the drift slows the car; silent without a speed.
float DriftVolume(float current_speed, float speed) {
  if (!(speed > 0)) return 0;
  return platform::Clamp(current_speed / speed * 0.5f, 0.0f, 1.0f);
}

// Curves are content: a value that is not a number must not spin the car.
float Sample(const platform::Curve& curve, float t) {
  const float v = curve.Evaluate(t);
  return std::isfinite(v) ? v : 0;
}

void SetSelected(Node& point, bool selected) {
  if (auto* animator = point.GetComponent<platform::Animator>()) animator->SetBool("is_select", selected);
}

void PlaceGuide(Node& guide, Vec3 position, Quat rotation, float length) {
  if (!guide.active_self()) guide.SetActive(true);
  guide.set_position(position);
  guide.set_rotation(rotation);
  guide.set_local_scale({1, kLineScalePerUnit * length, 1});
}

}  // namespace

void PlayerBehaviour::Update() {
  if (!active_) return;
  const platform::Input* input = services().input;
  if (input && input->held() && select_point_) {
    if (circle_points_.empty() && time_cd_ >= kCountdownTime) StartDrift(*select_point_);
    ShowGuideLine(*select_point_);
  }
  if (input && input->released()) Release();

  const float dt = services().time.delta;
  if (select_point_ && !circle_points_.empty()) {
    Drift(dt);
  } else {
    Cruise(dt);
  }
}

void PlayerBehaviour::CreateCircle(Vec3 p0, float distance) {
  FillCircle(circle_points_, p0, distance, PlayerCircleSteps(distance));
}

void PlayerBehaviour::StartDrift(Node& point) {
  const Vec3 position = node().position();
  const float distance = std::min(Vec3::Distance(position, point.position()), kLineLength);
  CreateCircle(point.position(), distance);
  // A point the car is almost on has no circle to go round: no drift, rather than a new
  // start in every held frame.
  if (circle_points_.empty()) return;
  distance_to_point_ = distance;

  if (line_img) line_img->set_position(position);
  enable_auto_rot_ = false;
  if (wheel_smoke) wheel_smoke_cache_ = &wheel_smoke.Instantiate(scene(), position, node().rotation());

  const Point* drift_point = point.GetComponent<Point>();
  const bool is_right = drift_point && drift_point->is_right();
  if (is_right) std::reverse(circle_points_.begin(), circle_points_.end());
  point_index_circle_ = StartIndex(circle_points_, position + node().up() * kLookAhead, point_index_circle_);
  dim_angle_ = is_right ? -1.0f : 1.0f;

  if (select_audio) select_audio->Play();
  if (drift_audio) {
    drift_audio->Play();
    drift_audio->set_volume(1);
    drift_audio->set_pitch(SceneRandom(*this).Range(0.9f, 1.1f));
  }
}

void PlayerBehaviour::ShowGuideLine(Node& point) {
  const Vec3 position = node().position();
  const float length = Vec3::Distance(position, point.position());
  const Quat rotation = FacingRotation(position, point.position());
  if (line_img) PlaceGuide(*line_img, position, rotation, length);
  if (line_sd_img)
    PlaceGuide(*line_sd_img, {position.x - kShadowOffset, position.y - kShadowOffset, 0}, rotation, length);
  SetSelected(point, true);
}

void PlayerBehaviour::Release() {
  if (select_point_) {
    SetSelected(*select_point_, false);
    // The car has passed this drift's own marker: it may straighten onto the new heading.
    const Point* drift_point = select_point_->GetComponent<Point>();
    if (drift_point && drift_point->GetScore() == current_score_) enable_auto_rot_ = true;
  }
  select_point_.reset();
  if (line_img) line_img->SetActive(false);
  if (line_sd_img) line_sd_img->SetActive(false);
  circle_points_.clear();
  if (wheel_smoke_cache_) {
    if (Node* emitter = wheel_smoke_cache_->child(0))
      if (auto* effect = emitter->GetComponent<platform::ParticleEffect>()) effect->Stop();
    scene().Destroy(wheel_smoke_cache_.get(), kSmokeLinger);
    wheel_smoke_cache_.reset();
  }
  t_anim_ = 0;
  time_cd_ = 0;
}

void PlayerBehaviour::Drift(float dt) {
  // A start with no circle point near the car keeps the last drift's index, which must still
  // lie on this circle.
  if (point_index_circle_ < 0 || point_index_circle_ >= static_cast<int>(circle_points_.size()))
    point_index_circle_ = 0;
  const Vec3 target = circle_points_[static_cast<std::size_t>(point_index_circle_)];
  const Vec3 position = Vec3::MoveTowards(node().position(), target, dt * current_speed_ * 1.2f);
  node().set_position(position);
  node().set_rotation(Quat::Slerp(node().rotation(), FacingRotation(position, select_point_->position()),
                                  platform::Clamp01(dt * speed_)));
  // Not clamped: a drift held long enough runs the car backwards.
  current_speed_ -= 0.2f * dt;
  if (drift_audio) drift_audio->set_volume(DriftVolume(current_speed_, speed_));
  if (Vec3::Distance(position, target) < kReachedTarget)
    point_index_circle_ = (point_index_circle_ + 1) % static_cast<int>(circle_points_.size());
}

void PlayerBehaviour::Cruise(float dt) {
  if (current_speed_ != speed_) current_speed_ += (speed_ - current_speed_) * platform::Clamp01(5 * dt);
  node().Translate({0, dt * current_speed_, 0});

  if (enable_auto_rot_ && t_anim_ <= 1) {
    t_anim_ += dt * current_speed_ * 0.25f;
    const float angle = current_rot_angle_ + dim_angle_ * Sample(rot_anim, t_anim_) * current_speed_ * 7;
    const float pull = dt * 10 * Sample(look_anim, platform::Clamp01(t_anim_ * 5));
    node().set_rotation(Quat::LerpUnclamped(node().rotation(), Quat::FromZ(angle), pull));
    return;
  }
  if (is_levelup_) {
    node().set_rotation(
        Quat::Lerp(node().rotation(), FacingRotation(node().position(), look_next_pos_), dt * 50));
    if (wind_effect) wind_effect->node().set_rotation(Quat::AxisAngle(node().forward(), current_rot_angle_));
  }
}

}  // namespace Project::Game
