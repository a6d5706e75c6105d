#pragma once
// A tiny run for the player's car: the environment with its shared parents, the generator's
// flags, the race's spawner with a ranking, a camera with an animation controller, the car with
// its effects and sounds, stand-ins for the interface that write down what the car and the ranking
// tell it, drift pieces placed by hand, scripted input and a simulated clock of 0.02 s frames (one
// physics step each).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cars/player_behaviour.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/contact.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "support/game/stand_ins.h"
#include "support/platform/notice_capture.h"
#include "support/scene_services.h"
#include "support/test_engine.h"

namespace test_support {

using platform::Node;
using platform::Vec3;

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

class PlayerScene : public ::testing::Test, protected SceneServices {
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
  // A race: the generator in race mode.
  void RaceMode() { path->set_isCoop(true); }
  std::string CameraState() const { return std::string(camera_anim->current_state()); }
  int CountNodes(const std::string& name);

  test_support::NoticeCapture notices;
  test_support::TestEngine t{*this};

  Project::Game::EnviromentBehaviour* environment = nullptr;
  Project::Game::Path* path = nullptr;
  Project::Game::Ranking* ranking = nullptr;
  // What the car told the menu and the gem counter, and what the ranking told the result panels.
  StandInMenu* events = nullptr;
  StandInResultPanel* results = nullptr;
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
  void BuildEnvironment();
  void BuildRace();
  void BuildCamera();
  void BuildCar();
  void BuildStandIns();
};

}  // namespace test_support
