#pragma once
// What the player's car and a rival share: the content a drifting car is made of, the state
// of its drive, and the steps that are the same for both kinds of car (picking a drift point,
// starting the drift, circling the point, cruising, ending the drift, following the car with
// its shadow and smoke, counting a score marker, leaving a wreck). Each kind of car decides
// when to drift and how it straightens out.
#include <memory>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/core/curve.h"
#include "platform/core/quat.h"
#include "platform/core/vec3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace platform {
class AudioClip;
class AudioSource;
class Collider;
struct Contact;
class Node;
class ParticleEffect;
}  // namespace platform

namespace Project::Game {

class Stack;

// How one kind of car drifts, where the two kinds differ in numbers only.
struct DriftHandling {
  // How many points make the drift circle of a radius.
  float (*circle_steps)(float distance);
  // The straightening's lean, to the left; a right-hand drift leans the other way.
  float lean;
  // The drift sound's volume as the drift starts, and how fast it fades per second after.
  float start_volume;
  float fade_per_second;
};

class DriftCar : public platform::Behaviour {
 public:
  // Editor-set content.
  platform::Ref<platform::ParticleEffect> smoke;
  platform::Template wheel_smoke;  // child 0 carries a particle effect
  platform::Ref<platform::AudioSource> drift_audio;
  std::shared_ptr<const platform::AudioClip> hit_clip;
  platform::Ref<platform::Node> line_img;
  platform::Curve rot_anim;  // straightening offset over progress
  platform::Template burn;

  // Registers those fields on a kind of car's type, once for both kinds.
  template <class Car>
  static void AddDriftFields(platform::ComponentType<Car>& type) {
    using platform::Required;
    type.Field("smoke", &DriftCar::smoke, Required)
        .Field("wheel_smoke", &DriftCar::wheel_smoke, Required)
        .Field("drift_audio", &DriftCar::drift_audio, Required)
        .Field("hit_clip", &DriftCar::hit_clip, Required)
        .Field("line_img", &DriftCar::line_img, Required)
        .Field("rot_anim", &DriftCar::rot_anim, Required)
        .Field("burn", &DriftCar::burn, Required);
  }

  bool isActive() const { return active_; }
  void SetSpeed(float value) { speed_ = value; }
  int current_score() const { return current_score_; }

  // The state of the drive, read by the ranking, the autoplayer and tests.
  float speed() const { return speed_; }
  float current_speed() const { return current_speed_; }
  platform::Node* select_point() const { return select_point_.get(); }
  float distance_to_point() const { return distance_to_point_; }
  const std::vector<platform::Vec3>& circle_points() const { return circle_points_; }
  int point_index_circle() const { return point_index_circle_; }
  float current_rot_angle() const { return current_rot_angle_; }
  bool enable_auto_rot() const { return enable_auto_rot_; }
  float dim_angle() const { return dim_angle_; }
  // Going round a drift point.
  bool drifting() const { return select_point_ && !circle_points_.empty(); }

  void LateUpdate() override;

  // Tuning both kinds of car share: the cruising speed a car starts with and the largest
  // drift radius.
  static constexpr float kDefaultSpeed = 2.5f;
  static constexpr float kLineLength = 1.7f;
  // The car's and the guide line's shadows fall this far down and to the left.
  static constexpr float kShadowOffset = 0.05f;

 protected:
  explicit DriftCar(const DriftHandling& handling);

  // The point of the current drift, or else the nearest drift point closer than
  // `select_distance`, never `skip`.
  platform::Node* NearestDriftPoint(float select_distance, const platform::Node* skip = nullptr) const;
  // Lays the circle round the point and starts the smoke and the drift sound; false, and no
  // drift, for a point the car is almost on, which has no circle to go round.
  bool StartDrift(platform::Node& point);
  // One frame round the drift point: on to the next circle point, slowing down.
  void Drift(float dt);
  // Eases back to cruising speed and drives straight on.
  void CruiseAhead(float dt);
  // Lets go of the drift point: the guide line goes and the smoke stops and lingers.
  void EndDrift();
  // Stops the drift smoke's particles; the copy stays until it is destroyed.
  void StopDriftSmoke() const;
  // The crash: the smoke stops, the burn mark stays and the hit sounds.
  void LeaveWreck();
  // A score marker this car has not passed yet, or null.
  Stack* NewScoreMarker(const platform::Contact& contact);
  // Takes the marker's turn and score; false when its label holds no score.
  bool TakeScore(const Stack& stack);

  // How a drift turns the car towards facing the point, and how loud the drift sounds.
  virtual platform::Quat DriftTurn(platform::Quat facing, float dt) const = 0;
  virtual float DriftVolume() const = 0;

  const DriftHandling handling_;
  bool active_ = false;
  int current_score_ = 0;
  float speed_ = kDefaultSpeed;
  float current_speed_ = 0;
  float current_rot_angle_ = 0;
  float distance_to_point_ = 0;
  platform::Ref<platform::Node> select_point_;
  std::vector<platform::Vec3> circle_points_;
  int point_index_circle_ = 0;
  platform::Ref<platform::Node> wheel_smoke_cache_;
  bool enable_auto_rot_ = false;
  float t_anim_ = 0;
  float dim_angle_;
  // The last score marker handled; a marker counts once.
  platform::Ref<platform::Collider> stack_cache_;
};

}  // namespace Project::Game
