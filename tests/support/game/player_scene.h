#pragma once
// A tiny run for the player's car: the environment with its shared parents, the generator's
// flags, a camera with an animation controller, the car with its effects and sounds, drift
// pieces placed by hand, scripted input and a simulated clock of 0.02 s frames (one physics
// step each).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cars/player_behaviour.h"
#include "game/cars/run_events.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/virtual_camera.h"
#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail.h"
#include "platform/resources/resource_folder.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "support/platform/notice_capture.h"
#include "support/test_engine.h"

namespace test_support {

using platform::Node;
using platform::Vec3;

// Everything the car tells the interface, written down.
class RecordedRunEvents : public Project::Game::RunEvents {
 public:
  std::vector<int> perfect_counts;
  std::vector<int> over_panel_scores;
  std::vector<bool> rank_active;
  int finish_results = 0;
  int over_results = 0;
  int gems = 0;
  std::vector<Node*> order_switches;

  void TriggerPerfect(int count) override { perfect_counts.push_back(count); }
  void OpenOverPanel(int score) override { over_panel_scores.push_back(score); }
  void SetRankActive(bool active) override { rank_active.push_back(active); }
  void FinishResult() override { ++finish_results; }
  void OverResult() override { ++over_results; }
  int gem_value() const override { return gems; }
  void set_gem_value(int value) override { gems = value; }
  void TriggerOrderEnable(Node& switch_node) override { order_switches.push_back(&switch_node); }
};

// A drift piece laid by hand, in the layout the drift point expects before its first frame.
struct DriftPiece {
  Node* point = nullptr;
  Node* marker = nullptr;
  platform::Collider* marker_shape = nullptr;
  Project::Game::Stack* stack = nullptr;
};

// The animation controller of the camera, the drift points and the gems: one state per
// trigger, and "selected" while "is_select" is on.
std::shared_ptr<const platform::AnimatorController> SignalController();

class PlayerScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  PlayerScene();

  platform::Scene& scene() { return t.scene(); }
  void Frame() { t.Frame(kFrame); }
  void Frames(int n) { t.Frames(n, kFrame); }
  // The finger goes down or comes up in the next frame.
  void Hold() { script.Add({t.services().time.frame, true, {}}); }
  void Lift() { script.Add({t.services().time.frame, false, {}}); }

  DriftPiece AddDriftPiece(Vec3 point_position, bool is_right = false, int number = 1, float multi_angle = 0);
  platform::Contact ContactWith(Node& other, platform::Collider& shape) const {
    return {&shape, &other, nullptr};
  }
  // A trigger (or solid) node with the tag and a box shape.
  Node& AddTagged(const std::string& tag, Vec3 position, bool trigger = true);
  void PassMarker(const DriftPiece& piece) {
    car->OnTriggerEnter(ContactWith(*piece.marker, *piece.marker_shape));
  }
  // Starts the run with the car standing still, so that only what a test does moves it, once
  // the drift countdown from the scene's start has run out.
  void StartStill() {
    Frames(30);
    car->SetSpeed(0);
    car->set_isActive(true);
  }
  // Contacts come from the physics world from here on, not only from the test.
  void UsePhysics() {
    t.engine().AddSystem(physics);
    t.services().physics = &physics;
  }
  std::string CameraState() const { return std::string(camera_anim->current_state()); }
  int CountNodes(const std::string& name);

  test_support::NoticeCapture notices;
  platform::MemoryPrefStore prefs;
  platform::ResourceFolder resources{DRIFT_SOURCE_ASSET_DIR "/resources"};
  platform::Input input;
  platform::ScriptedInput script;
  platform::AnimationSystem animation;
  platform::Vibration vibration;
  platform::AudioSystem audio{true};
  RecordedRunEvents events;
  platform::PhysicsWorld physics;  // outlives the scene
  test_support::TestEngine t;

  Project::Game::EnviromentBehaviour* environment = nullptr;
  Project::Game::Path* path = nullptr;
  Node* camera = nullptr;
  platform::Animator* camera_anim = nullptr;
  platform::VirtualCamera* virtual_camera = nullptr;
  Node* car_node = nullptr;
  Project::Game::PlayerBehaviour* car = nullptr;
  platform::AudioSource* drift_audio = nullptr;
  platform::AudioSource* select_audio = nullptr;
  platform::ParticleEffect* smoke = nullptr;
  platform::ParticleEffect* wind = nullptr;
  platform::Trail* trail = nullptr;
  std::shared_ptr<const platform::AudioClip> hit_clip;
  std::shared_ptr<const platform::AudioClip> gem_clip;

 private:
  platform::Services MakeServices();
  void BuildEnvironment();
  void BuildCamera();
  void BuildCar();
};

}  // namespace test_support
