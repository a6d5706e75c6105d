/*
 * Sets up the player's car and starts its run. Awake publishes the instance and puts the equipped
 * car's picture on the car and its shadow; Start keeps the effects quiet until set_isActive(true)
 * adds the body shape, prepares the track and hands over the camera. While the car is active,
 * FixedUpdate keeps choosing the drift point that the shared drift code works with.
 */
#include "game/cars/player_behaviour.h"

#include "game/cars/car_sprite.h"
#include "game/cars/drift_geometry.h"
#include "game/progress/progress.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/core/mathf.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Vec3;

namespace {

// The player's circle has points about 0.2 apart, its lean is a sign only (the curve holds the
// angle), and its drift sound starts at full volume and fades within a fifth of a second.
constexpr DriftHandling kPlayerHandling{PlayerCircleSteps, 1.0f, 1.0f, 5.0f};

}  // namespace

thread_local platform::Ref<PlayerBehaviour> PlayerBehaviour::instance_;

PlayerBehaviour::PlayerBehaviour() : DriftCar(kPlayerHandling) {}

void PlayerBehaviour::Awake() {
  instance_ = this;
  Progress::Of(*this).KeepStartingCar();
  ShowCarSprite();
}

// The car and its shadow get the same sprite. If none could be loaded, null is assigned, and
// AddBodyShape later gets the default car's outline.
void PlayerBehaviour::ShowCarSprite() {
  const auto sprite = LoadCarSprite(services().resources, Progress::Of(*this).equipped_car());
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
  // Only a change from inactive to active goes on to the start work below. Passing false just
  // clears the flag: the shape and the smoke stay as they are.
  if (!value || active_) {
    active_ = value;
    return;
  }
  active_ = true;
  AddBodyShape();
  if (smoke) smoke->Play();
  if (EnviromentBehaviour* environment = EnviromentBehaviour::instance()) {
    // Without a Path the run counts as not coop, so the line is destroyed for good; a coop run
    // merely hides the stacks.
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
  // The outline is taken from the picture shown at the first start; a later start keeps that shape
  // and adds no second collider.
  if (body_shape_) return;
  const auto* car = node().GetComponent<platform::SpriteRenderer>();
  body_shape_ = &node().AddComponent<platform::PolygonCollider>(CarOutline(car));
}

void PlayerBehaviour::FixedUpdate() {
  // During a drift this hands back the same point, so the assignment changes nothing. Once
  // inactive, the car keeps the last choice.
  if (active_) select_point_ = NearestDriftPoint(kSelectDistance, rounded_point_.get());
}

void PlayerBehaviour::LateUpdate() {
  DriftCar::LateUpdate();
  // Counts up and stops at the first frame that reaches 0.5 s, so the value can end slightly above
  // it.
  if (time_cd_ < kCountdownTime) time_cd_ += services().time.delta;
}

void PlayerBehaviour::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  // The quoted names are the keys content files use, so they must stay in step with those files
  // even if a member is renamed.
  auto& type = registry.Add<PlayerBehaviour>("PlayerBehaviour");
  AddDriftFields(type);
  type.Field("camera_anim", &PlayerBehaviour::camera_anim, Required)
      .Field("wind_effect", &PlayerBehaviour::wind_effect, Required)
      .Field("select_audio", &PlayerBehaviour::select_audio, Required)
      .Field("level_up_audio", &PlayerBehaviour::level_up_audio, Required)
      .Field("gem_collect", &PlayerBehaviour::gem_collect, Required)
      .Field("line_sd_img", &PlayerBehaviour::line_sd_img, Required)
      .Field("look_anim", &PlayerBehaviour::look_anim, Required)
      .Field("trailPrefect", &PlayerBehaviour::trailPrefect, Required);
}

}  // namespace Project::Game
