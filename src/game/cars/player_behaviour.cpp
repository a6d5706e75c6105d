#include "game/cars/player_behaviour.h"

#include "game/cars/car_sprite.h"
#include "game/cars/drift_geometry.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/physics/shape_colliders.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Vec3;

platform::Ref<PlayerBehaviour> PlayerBehaviour::instance_;

void PlayerBehaviour::Awake() {
  instance_ = this;
  // The largest circle, so a drift never grows the list.
  circle_points_.reserve(static_cast<std::size_t>(platform::TruncToInt(PlayerCircleSteps(kLineLength))));
  if (platform::PrefStore* prefs = services().prefs) {
    if (!prefs->HasKey("owncars")) prefs->SetString("owncars", kDefaultCar);
    if (!prefs->HasKey("currentcar")) prefs->SetString("currentcar", kDefaultCar);
  }
  ShowCarSprite();
}

void PlayerBehaviour::ShowCarSprite() {
  const platform::PrefStore* prefs = services().prefs;
  const auto sprite =
      LoadCarSprite(services().resources, prefs ? prefs->GetString("currentcar") : kDefaultCar);
  if (auto* car = node().GetComponent<platform::SpriteRenderer>()) car->sprite = sprite;
  if (Node* shadow = node().child(0))
    if (auto* renderer = shadow->GetComponent<platform::SpriteRenderer>()) renderer->sprite = sprite;
}

void PlayerBehaviour::Start() {
  if (wind_effect) wind_effect->Stop();
  if (smoke) smoke->Stop();
  if (camera_anim) camera_anim->node().SetActive(true);
}

void PlayerBehaviour::set_isActive(bool value) {
  if (!value || active_) {
    active_ = value;
    return;
  }
  active_ = true;
  AddBodyShape();
  if (smoke) smoke->Play();
  if (EnviromentBehaviour* environment = EnviromentBehaviour::instance()) {
    const Path* path = Path::instance();
    if (path && path->isCoop()) {
      if (environment->stacks_transform) environment->stacks_transform->SetActive(false);
    } else {
      scene().Destroy(environment->line_transfrom.get());
    }
  }
  StartRoutine(CameraLookObject());
  if (camera_anim) camera_anim->SetTrigger("zoom_in");
}

void PlayerBehaviour::AddBodyShape() {
  if (body_shape_) return;
  const auto* car = node().GetComponent<platform::SpriteRenderer>();
  body_shape_ = &node().AddComponent<platform::PolygonCollider>(CarOutline(car));
}

void PlayerBehaviour::FixedUpdate() {
  if (active_) select_point_ = GetNearestPoint();
}

Node* PlayerBehaviour::GetNearestPoint() const {
  if (!circle_points_.empty() && select_point_) return select_point_.get();
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  if (!environment || !environment->points_transform) return nullptr;
  return NearestPoint(*environment->points_transform, node().position(), kSelectDistance);
}

void PlayerBehaviour::LateUpdate() {
  const float dt = services().time.delta;
  const Vec3 position = node().position();
  if (Node* shadow = node().child(0))
    shadow->set_position({position.x - kShadowOffset, position.y - kShadowOffset, 0});
  if (wheel_smoke_cache_) {
    wheel_smoke_cache_->set_position(position);
    wheel_smoke_cache_->set_rotation(node().rotation());
  } else if (drift_audio && drift_audio->volume() > 0) {
    drift_audio->set_volume(drift_audio->volume() - 5 * dt);
  }
  if (time_cd_ < kCountdownTime) time_cd_ += dt;
}

}  // namespace Project::Game
