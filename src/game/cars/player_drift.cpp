// The player car's frame step: holding onto a drift point, releasing it, and moving.
#include <cmath>

#include "game/cars/drift_geometry.h"
#include "game/cars/player_behaviour.h"
#include "game/track/point.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/curve.h"
#include "platform/core/mathf.h"
#include "platform/input/input.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Quat;
using platform::Vec3;

namespace {

// Curves are content: a value that is not a number must not spin the car.
float Sample(const platform::Curve& curve, float t) {
  const float v = curve.Evaluate(t);
  return std::isfinite(v) ? v : 0;
}

void SetSelected(Node& point, bool selected) {
  if (auto* animator = point.GetComponent<platform::Animator>()) animator->SetBool("is_select", selected);
}

}  // namespace

void PlayerBehaviour::Update() {
  if (!active_) return;
  const platform::Input* input = services().input;
  // While the game is paused the finger only lets go of a drift it held; the clicks on the
  // pause card are not the car's.
  if (services().time.paused) {
    if (input && input->released() && !circle_points_.empty()) Release();
    return;
  }
  if (input && input->held()) touched_ = true;
  if (input && input->held() && select_point_) {
    if (circle_points_.empty() && time_cd_ >= kCountdownTime) Hold(*select_point_);
    ShowGuideLine(*select_point_);
  }
  if (input && input->released()) Release();

  const float dt = services().time.delta;
  if (drifting()) {
    Drift(dt);
  } else {
    Cruise(dt);
  }
}

void PlayerBehaviour::Hold(Node& point) {
  // A point the car is almost on gives no drift, rather than a new start in every held frame.
  if (!StartDrift(point)) return;
  if (line_img) line_img->set_position(node().position());
  if (select_audio) select_audio->Play();
}

void PlayerBehaviour::ShowGuideLine(Node& point) {
  const Vec3 position = node().position();
  const float length = Vec3::Distance(position, point.position());
  const Quat rotation = FacingRotation(position, point.position());
  if (line_img) PlaceGuideLine(*line_img, position, rotation, length);
  if (line_sd_img)
    PlaceGuideLine(*line_sd_img, {position.x - kShadowOffset, position.y - kShadowOffset, 0}, rotation,
                   length);
  SetSelected(point, true);
}

void PlayerBehaviour::Release() {
  if (select_point_) {
    SetSelected(*select_point_, false);
    // The car has passed this drift's own marker: it may straighten onto the new heading, and
    // the point is done with.
    const Point* drift_point = select_point_->GetComponent<Point>();
    if (drift_point && drift_point->GetScore() == current_score_) {
      enable_auto_rot_ = true;
      rounded_point_ = select_point_;
    }
  }
  EndDrift();
  if (line_sd_img) line_sd_img->SetActive(false);
  t_anim_ = 0;
  time_cd_ = 0;
}

Quat PlayerBehaviour::DriftTurn(Quat facing, float dt) const {
  return Quat::Slerp(node().rotation(), facing, platform::Clamp01(dt * speed_));
}

// Half volume at cruising speed, fading as the drift slows the car; silent without a speed.
float PlayerBehaviour::DriftVolume() const {
  if (!(speed_ > 0)) return 0;
  return platform::Clamp(current_speed_ / speed_ * 0.5f, 0.0f, 1.0f);
}

void PlayerBehaviour::Cruise(float dt) {
  CruiseAhead(dt);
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
