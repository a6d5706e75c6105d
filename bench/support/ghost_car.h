#pragma once
// A stand-in for the ghost car the interface draws: a translucent copy of the player's car with no
// collider, moved after every frame to the ghost track's pose for the frame the player's run is at.
// What a frame with a ghost costs beyond one without is this, and drawing the one sprite.
#include "game/cars/ghost_track.h"
#include "game/cars/player_behaviour.h"
#include "platform/core/quat.h"
#include "platform/loop/engine_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace drift_bench {

class GhostCar : public platform::EngineSystem {
 public:
  explicit GhostCar(const Project::Game::GhostTrack& track) : track_(track) {}

  void AfterLateUpdate(platform::Scene& scene, float dt) override {
    const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
    if (!car) return;
    if (!ghost_) Make(scene, *car);
    if (car->isActive() && dt > 0) ++run_frame_;
    if (const Project::Game::GhostPose* pose = track_.At(run_frame_ - 1)) {
      ghost_->set_position(pose->position);
      ghost_->set_rotation(platform::Quat::FromZ(pose->heading));
    }
  }
  void SceneUnloading(platform::Scene&) override {
    ghost_.reset();
    run_frame_ = 0;
  }

 private:
  void Make(platform::Scene& scene, const Project::Game::PlayerBehaviour& car) {
    ghost_ = &scene.CreateNode("ghost");
    auto& picture = ghost_->AddComponent<platform::SpriteRenderer>();
    if (const auto* shown = car.node().GetComponent<platform::SpriteRenderer>()) {
      picture.sprite = shown->sprite;
      picture.sorting_order = shown->sorting_order - 1;
    }
    picture.tint = platform::Color::White().WithAlpha(0.45f);
  }

  const Project::Game::GhostTrack& track_;
  platform::Ref<platform::Node> ghost_;
  long run_frame_ = 0;
};

}  // namespace drift_bench
