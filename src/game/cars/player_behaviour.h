#pragma once
// The player's car. It drives forward by itself; while the screen is held it hooks onto the
// nearest drift point and swings round it, and on release it goes straight on, easing its
// heading onto the direction the passed drift pieces have set. Its contacts with the track
// decide the run, and at the start of the run it hands the camera over to itself.
#include <memory>
#include <vector>

#include "platform/core/curve.h"
#include "platform/core/vec3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class Node;
class ParticleEffect;
class Trail;
}  // namespace platform

namespace Project::Game {

class RunEvents;

class PlayerBehaviour : public platform::Behaviour {
 public:
  // The car of the scene; absent once its node has been destroyed.
  static PlayerBehaviour* instance() { return instance_.get(); }

  // Editor-set content.
  platform::Ref<platform::Animator> camera_anim;  // on the virtual camera's node
  platform::Ref<platform::ParticleEffect> smoke;
  platform::Template wheel_smoke;  // child 0 carries a particle effect
  platform::Ref<platform::ParticleEffect> wind_effect;
  platform::Ref<platform::AudioSource> drift_audio;
  platform::Ref<platform::AudioSource> select_audio;
  platform::Ref<platform::AudioSource> level_up_audio;
  std::shared_ptr<const platform::AudioClip> hit_clip;
  std::shared_ptr<const platform::AudioClip> gem_collect;
  platform::Ref<platform::Node> line_img;
  platform::Ref<platform::Node> line_sd_img;
  platform::Curve rot_anim;   // straightening offset over progress
  platform::Curve look_anim;  // straightening strength over progress
  platform::Ref<platform::Trail> trailPrefect;
  platform::Template burn;

  // Set by the interface code; not owned. Null: the interface hears nothing.
  RunEvents* run_events = nullptr;
  // Written by the settings panel.
  bool disable_haptic = false;

  bool isActive() const { return active_; }
  // True starts the run (once); false stops the car where it is.
  void set_isActive(bool value);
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
  float time_cd() const { return time_cd_; }
  bool is_levelup() const { return is_levelup_; }
  // Crashed or finished: the run is decided.
  bool run_over() const { return run_over_; }
  int perfect_stack() const { return perfect_stack_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(const platform::Contact& contact) override;
  void OnCollisionEnter(const platform::Contact& contact) override;

  // Tuning: how near a drift point must be to be chosen, the cruising speed a car starts
  // with, the largest drift radius, and the least time from a release to the next drift.
  static constexpr float kSelectDistance = 1.9f;
  static constexpr float kDefaultSpeed = 2.5f;
  static constexpr float kLineLength = 1.7f;
  static constexpr float kCountdownTime = 0.5f;
  // The car's and the guide line's shadows fall this far down and to the left.
  static constexpr float kShadowOffset = 0.05f;

 private:
  void ShowCarSprite();
  void AddBodyShape();

  platform::Node* GetNearestPoint() const;
  void CreateCircle(platform::Vec3 p0, float distance);

  // Frame step parts.
  void StartDrift(platform::Node& point);
  void ShowGuideLine(platform::Node& point);
  void Release();
  void Drift(float dt);
  void Cruise(float dt);

  // Contact parts.
  void PassScoreMarker(const platform::Contact& contact);
  void CountPerfectPass();
  void BreakPerfectStreak();
  void PassOrderSwitch(const platform::Contact& contact);
  void PassBoostGate(const platform::Contact& contact);
  void CrossFinishLine();
  void CollectGem(const platform::Contact& contact);
  void Crash();
  // A node playing the clip into the mixer's first "Master" group.
  platform::Node& PlaySound(const char* name, const std::shared_ptr<const platform::AudioClip>& clip);

  platform::Routine CameraLookObject();

  static platform::Ref<PlayerBehaviour> instance_;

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
  float time_cd_ = 0;
  bool is_levelup_ = false;
  platform::Vec3 look_next_pos_;
  bool active_ = false;
  float t_anim_ = 0;
  float dim_angle_ = 1;
  int perfect_stack_ = 0;
  // The last score marker handled; a marker counts once.
  platform::Ref<platform::Collider> stack_cache_;
  // The shape added at the start of the run.
  platform::Ref<platform::Collider> body_shape_;
  // Set at the crash or at the finish line: the run is decided and every later contact,
  // another edge or the same line again, changes nothing.
  bool run_over_ = false;
};

}  // namespace Project::Game
