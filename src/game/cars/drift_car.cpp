/*
 * Moves a car round a drift point and back to straight driving. StartDrift lays a ring of points
 * round the drift point, Drift steps the car along it, and EndDrift drops the ring so that
 * CruiseAhead can bring the speed back up. The steps share select_point_, circle_points_ and
 * point_index_circle_; Drift needs the first two set, since it reads the point unchecked and takes
 * an index modulo the ring's size. LateUpdate runs after the move, so shadow and smoke sit where
 * the car ended the frame.
 */
#include "game/cars/drift_car.h"

#include <algorithm>

#include "game/cars/drift_geometry.h"
#include "game/support/one_shot_sound.h"
#include "game/support/scene_random.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/physics/contact.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Quat;
using platform::Vec3;

DriftCar::DriftCar(const DriftHandling& handling) : handling_(handling), dim_angle_(handling.lean) {
  // The largest circle, so a drift never grows the list.
  circle_points_.reserve(static_cast<std::size_t>(platform::TruncToInt(handling_.circle_steps(kLineLength))));
}

Node* DriftCar::NearestDriftPoint(float select_distance, const Node* skip) const {
  // A running drift keeps its point whatever the distance or `skip`; another point here would turn
  // the car towards one place while its ring still lies round the old one.
  if (drifting()) return select_point_.get();
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  if (!environment || !environment->points_transform) return nullptr;
  return NearestPoint(*environment->points_transform, node().position(), select_distance, skip);
}

bool DriftCar::StartDrift(Node& point) {
  const Vec3 position = node().position();
  // The cap keeps the ring within the reserved size: a car 1.85 from the point gets radius 1.7 and
  // is drawn in by the first steps.
  const float distance = std::min(Vec3::Distance(position, point.position()), kLineLength);
  FillCircle(circle_points_, point.position(), distance, handling_.circle_steps(distance));
  if (circle_points_.empty()) return false;
  distance_to_point_ = distance;

  enable_auto_rot_ = false;
  if (wheel_smoke) wheel_smoke_cache_ = &wheel_smoke.Instantiate(scene(), position, node().rotation());
  const Point* drift_point = point.GetComponent<Point>();
  const bool is_right = drift_point && drift_point->is_right();
  // FillCircle lays the points counterclockwise, so a right-hand drift needs them reversed. This
  // must come before StartIndex, whose result is a position in the final order.
  if (is_right) std::reverse(circle_points_.begin(), circle_points_.end());
  point_index_circle_ = StartIndex(circle_points_, position + node().up() * kLookAhead, point_index_circle_);
  dim_angle_ = is_right ? -handling_.lean : handling_.lean;
  if (drift_audio) {
    drift_audio->Play();
    drift_audio->set_volume(handling_.start_volume);
    drift_audio->set_pitch(CosmeticRandom(*this).Range(0.9f, 1.1f));
  }
  return true;
}

void DriftCar::Drift(float dt) {
  // A start with no circle point near the car keeps the last drift's index, which then lies
  // outside a smaller circle: the drift goes on from the circle's start.
  if (point_index_circle_ < 0 || point_index_circle_ >= static_cast<int>(circle_points_.size()))
    point_index_circle_ = 0;
  const Vec3 target = circle_points_[static_cast<std::size_t>(point_index_circle_)];
  // A drift covers ground 1.2 times as fast as current_speed_ says: at 2.5 and a frame of 1/60 s
  // the step is 0.05.
  const Vec3 position = Vec3::MoveTowards(node().position(), target, dt * current_speed_ * 1.2f);
  node().set_position(position);
  node().set_rotation(DriftTurn(FacingRotation(position, select_point_->position()), dt));
  // A drift held long enough stops the car, but a car never drives backwards.
  current_speed_ = std::max(current_speed_ - 0.2f * dt, 0.0f);
  if (drift_audio) drift_audio->set_volume(DriftVolume());
  // The target moves on while the car is still up to 0.3 away, so the car cuts slightly inside the
  // ring instead of stopping at each point. The modulo closes the ring: with 50 points, index 49
  // is followed by 0.
  if (Vec3::Distance(position, target) < kReachedTarget)
    point_index_circle_ = (point_index_circle_ + 1) % static_cast<int>(circle_points_.size());
}

void DriftCar::CruiseAhead(float dt) {
  // Closes a share of the gap each frame: from 0 towards 2.5 at 1/60 s, the first step adds about
  // 0.21. The clamp stops a frame longer than 0.2 s from overshooting.
  if (current_speed_ != speed_) current_speed_ += (speed_ - current_speed_) * platform::Clamp01(5 * dt);
  node().Translate({0, dt * current_speed_, 0});
}

// The smoke is stopped while its reference is still held, and the reference is dropped last. From
// then on LateUpdate leaves the lingering smoke where it is and fades the drift sound instead.
void DriftCar::EndDrift() {
  select_point_.reset();
  if (line_img) line_img->SetActive(false);
  circle_points_.clear();
  if (wheel_smoke_cache_) {
    StopDriftSmoke();
    scene().Destroy(wheel_smoke_cache_.get(), kSmokeLinger);
    wheel_smoke_cache_.reset();
  }
}

void DriftCar::StopDriftSmoke() const {
  if (!wheel_smoke_cache_) return;
  if (Node* emitter = wheel_smoke_cache_->child(0))
    if (auto* effect = emitter->GetComponent<platform::ParticleEffect>()) effect->Stop();
}

void DriftCar::LeaveWreck() {
  StopDriftSmoke();
  if (burn) burn.Instantiate(scene(), node().position(), Quat::Identity());
  PlayOneShot(scene(), "audio_hit", hit_clip);
}

Stack* DriftCar::NewScoreMarker(const platform::Contact& contact) {
  // A marker counts once, however often the car overlaps it before the next one.
  if (stack_cache_ == contact.other_collider) return nullptr;
  // Remembered before the Stack is looked up, so a collider without one also takes the place of
  // the last marker.
  stack_cache_ = contact.other_collider;
  return contact.other_node->GetComponent<Stack>();
}

// The marker's turn is added before its label is read, so a label without a score still turns the
// heading and leaves current_score_ as it was.
bool DriftCar::TakeScore(const Stack& stack) {
  current_rot_angle_ += stack.MultiAngle();
  enable_auto_rot_ = true;
  const auto score = ParseScore(stack.GetText());
  if (!score) return false;
  current_score_ = *score;
  return true;
}

void DriftCar::LateUpdate() {
  const Vec3 position = node().position();
  if (Node* shadow = node().child(0))
    shadow->set_position({position.x - kShadowOffset, position.y - kShadowOffset, 0});
  if (wheel_smoke_cache_) {
    wheel_smoke_cache_->set_position(position);
    wheel_smoke_cache_->set_rotation(node().rotation());
  } else if (drift_audio && drift_audio->volume() > 0) {
    // Reached once no smoke copy is held, so the fade does not compete with the volume Drift sets.
    drift_audio->set_volume(drift_audio->volume() - handling_.fade_per_second * services().time.delta);
  }
}

}  // namespace Project::Game
