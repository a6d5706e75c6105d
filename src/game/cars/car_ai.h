#pragma once
// A rival car of race mode. It drives the track with the player's drift rules but decides
// by itself: it steers towards the nearest drift point ahead, starts its drift once it is
// within its approach margin of the point, and ends the drift when it passes the drift
// piece's score marker. It stops at the finish line and is destroyed when it crashes.
#include <memory>
#include <vector>

#include "platform/core/curve.h"
#include "platform/core/vec3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace platform {
class AudioClip;
class AudioSource;
class Collider;
class Node;
class ParticleEffect;
class RigidBody;
}  // namespace platform

namespace Project::Game {

class CarAI : public platform::Behaviour {
 public:
  // Editor-set content.
  platform::Ref<platform::ParticleEffect> smoke;
  platform::Template wheel_smoke;  // child 0 carries a particle effect
  platform::Ref<platform::AudioSource> drift_audio;
  std::shared_ptr<const platform::AudioClip> hit_clip;
  platform::Ref<platform::Node> line_img;
  platform::Curve rot_anim;  // straightening offset over progress
  platform::Template burn;
  // Upper end of the approach margin drawn at every marker.
  float accuracy = 0.3f;

  bool isActive() const { return active_; }
  // True releases the rival and plays its running smoke; false stops it where it is.
  void set_isActive(bool value);
  void SetSpeed(float value) { speed_ = value; }
  // The approach margin: the drift starts within 1.32 plus this of the drift point.
  float _acc() const { return acc_; }
  void set_acc(float value) { acc_ = value; }

  // Read by the ranking.
  int current_score() const { return current_score_; }
  bool is_finish() const { return is_finish_; }

  // The state of the drive, for tests.
  float speed() const { return speed_; }
  float current_speed() const { return current_speed_; }
  platform::Node* select_point() const { return select_point_.get(); }
  const std::vector<platform::Vec3>& circle_points() const { return circle_points_; }
  int point_index_circle() const { return point_index_circle_; }
  float distance_to_point() const { return distance_to_point_; }
  float current_rot_angle() const { return current_rot_angle_; }
  bool enable_auto_rot() const { return enable_auto_rot_; }
  float dim_angle() const { return dim_angle_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(const platform::Contact& contact) override;
  void OnCollisionEnter(const platform::Contact& contact) override;

  // Tuning: a point nearer than this may be chosen; a drift starts this near plus the margin.
  static constexpr float kSelectDistance = 2.0f;
  static constexpr float kDriftReach = 1.32f;
  static constexpr float kDefaultSpeed = 2.5f;
  static constexpr float kLineLength = 1.7f;
  static constexpr float kLean = 25.0f;

 private:
  platform::Node* GetNearestPoint() const;
  void CreateCircle(platform::Vec3 p0, float distance);
  bool drifting() const { return select_point_ && !circle_points_.empty(); }

  void HandlePoint(platform::Node& point, float dt);
  void StartDrift(platform::Node& point);
  void Drift(float dt);
  void Cruise(float dt);
  void EndDrift();
  void EndDriftOfLostPoint();
  // Stops the drift smoke's particles; the copy stays until it is destroyed.
  void StopDriftSmoke() const;

  void PassScoreMarker(const platform::Contact& contact);
  void CrossFinishLine(const platform::Contact& contact);
  void Crash(const platform::Contact& contact);

  int current_score_ = 0;
  bool is_finish_ = false;
  float speed_ = kDefaultSpeed;
  float current_speed_ = 0;
  float current_rot_angle_ = 0;
  platform::Ref<platform::RigidBody> rb_;
  float distance_to_point_ = 0;
  platform::Ref<platform::Node> select_point_;
  std::vector<platform::Vec3> circle_points_;
  int point_index_circle_ = 0;
  platform::Ref<platform::Node> wheel_smoke_cache_;
  bool enable_auto_rot_ = false;
  bool active_ = false;
  float t_anim_ = 0;
  float dim_angle_ = kLean;
  float acc_ = 0;
  // The point of the last drift: never chosen again.
  platform::Ref<platform::Node> point_cache_;
  platform::Ref<platform::Collider> finish_cache_;
  platform::Ref<platform::Collider> stack_cache_;
  platform::Ref<platform::Collider> complete_cache_;
};

}  // namespace Project::Game
