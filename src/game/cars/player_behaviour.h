#pragma once
// The player's car. It drives forward by itself; while the screen is held it hooks onto the
// nearest drift point and swings round it, and on release it goes straight on, easing its
// heading onto the direction the passed drift pieces have set. Its contacts with the track
// decide the run, and at the start of the run it hands the camera over to itself. What the
// interface shows of the run it hears through the car's signals; the race it tells directly.
#include "game/cars/drift_car.h"
#include "platform/scene/signal.h"

namespace platform {
class ComponentRegistry;
class Animator;
class Trail;
}  // namespace platform

namespace Project::Game {

class PlayerBehaviour : public DriftCar {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  PlayerBehaviour();

  // The car of the scene; absent once its node has been destroyed.
  static PlayerBehaviour* instance() { return instance_.get(); }

  // Editor-set content beyond what every drifting car has.
  platform::Ref<platform::Animator> camera_anim;  // on the virtual camera's node
  platform::Ref<platform::ParticleEffect> wind_effect;
  platform::Ref<platform::AudioSource> select_audio;
  platform::Ref<platform::AudioSource> level_up_audio;
  std::shared_ptr<const platform::AudioClip> gem_collect;
  platform::Ref<platform::Node> line_sd_img;
  platform::Curve look_anim;  // straightening strength over progress
  platform::Ref<platform::Trail> trailPrefect;

  // What the run tells whoever listens (the menu, the gem counter): a perfect pass with the
  // streak's count (1 for the first), a gem picked up, a drawing-order switch passed, and the end
  // of a solo run with its score and whether the player touched the screen in it at all.
  platform::Signal<int> perfect_passed;
  platform::Signal<> gem_collected;
  platform::Signal<platform::Node&> order_switch_passed;
  platform::Signal<int, bool> solo_over;
  // Written by the settings panel.
  bool disable_haptic = false;

  // True starts the run (once); false stops the car where it is.
  void set_isActive(bool value);

  float time_cd() const { return time_cd_; }
  bool is_levelup() const { return is_levelup_; }
  // Crashed or finished: the run is decided.
  bool run_over() const { return run_over_; }
  // The player held the screen at some moment of the run: the run is the player's own.
  bool touched() const { return touched_; }
  int perfect_stack() const { return perfect_stack_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(const platform::Contact& contact) override;
  void OnCollisionEnter(const platform::Contact& contact) override;

  // Tuning: how near a drift point must be to be chosen, and the least time from a release
  // to the next drift.
  static constexpr float kSelectDistance = 1.9f;
  static constexpr float kCountdownTime = 0.5f;
  // The crash's jolt of the view: how long, and how far at first (world units).
  static constexpr float kCrashShakeSeconds = 0.4f;
  static constexpr float kCrashShake = 0.12f;

 private:
  void ShowCarSprite();
  void AddBodyShape();

  // Frame step parts.
  void Hold(platform::Node& point);
  void ShowGuideLine(platform::Node& point);
  void Release();
  void Cruise(float dt);
  platform::Quat DriftTurn(platform::Quat facing, float dt) const override;
  float DriftVolume() const override;

  // Contact parts.
  void PassScoreMarker(const platform::Contact& contact);
  void CountPerfectPass();
  void BreakPerfectStreak();
  void PassOrderSwitch(const platform::Contact& contact);
  void PassBoostGate(const platform::Contact& contact);
  void CrossFinishLine();
  void CollectGem(const platform::Contact& contact);
  void Crash();

  platform::Routine CameraLookObject();

  static thread_local platform::Ref<PlayerBehaviour> instance_;

  float time_cd_ = 0;
  bool is_levelup_ = false;
  platform::Vec3 look_next_pos_;
  int perfect_stack_ = 0;
  // The shape added at the start of the run.
  platform::Ref<platform::Collider> body_shape_;
  // Set at the crash or at the finish line: the run is decided and every later contact,
  // another edge or the same line again, changes nothing.
  bool run_over_ = false;
  bool touched_ = false;
  // The point of the last drift whose marker the car passed: hooking it again would swing the
  // car back round into the road's edge, so it is never chosen again.
  platform::Ref<platform::Node> rounded_point_;
};

}  // namespace Project::Game
