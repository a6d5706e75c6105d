#include "game/cars/ghost_car.h"

#include "game/cars/ghost_track.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "platform/core/quat.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"

namespace Project::Game {

thread_local platform::Ref<GhostCar> GhostCar::instance_;

void GhostCar::Awake() {
  instance_ = this;
}

void GhostCar::Start() {
  auto* picture = node().GetComponent<platform::SpriteRenderer>();
  if (!picture) picture = &node().AddComponent<platform::SpriteRenderer>();
  if (const PlayerBehaviour* car = PlayerBehaviour::instance()) {
    if (const auto* shown = car->node().GetComponent<platform::SpriteRenderer>()) {
      picture->sprite = shown->sprite;
      // Under the player's car wherever the two meet.
      picture->sorting_order = shown->sorting_order - 1;
    }
  }
  picture->tint = platform::Color::White().WithAlpha(kOpacity);
  Show(!Progress::Of(*this).ghosts_off());
  Place(0);
}

void GhostCar::Show(bool shown) {
  if (auto* picture = node().GetComponent<platform::SpriteRenderer>()) picture->set_enabled(shown);
}

void GhostCar::LateUpdate() {
  const PlayerBehaviour* car = PlayerBehaviour::instance();
  if (!started_ && car && car->isActive()) {
    started_ = true;
    // A race is run against the rivals alone; the ghost is solo's best.
    if (Progress::Of(*this).race_mode()) Show(false);
  }
  // The ghost's clock is the run's: it stands still before the start and while paused.
  if (!started_ || !(services().time.frame_delta > 0)) return;
  Place(run_frame_++);
}

void GhostCar::Place(long frame) {
  const GhostPose* pose = track ? track->At(frame) : nullptr;
  if (!pose) return;
  node().set_position(pose->position);
  node().set_rotation(platform::Quat::FromZ(pose->heading));
}

}  // namespace Project::Game
