/*
 * Each frame this eases a stored speed towards the car's and sets the source's pitch and volume
 * from it, scaling the volume that Start read from the source.
 */
#include "game/cars/engine_sound.h"

#include <algorithm>

#include "game/cars/player_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"

namespace Project::Game {

float EngineSound::PitchAt(float speed) {
  return std::clamp(kIdlePitch + kPitchPerSpeed * speed / DriftCar::kDefaultSpeed, kIdlePitch, kTopPitch);
}

float EngineSound::LevelAt(float speed) {
  return std::clamp(kIdleLevel + kLevelPerSpeed * speed / DriftCar::kDefaultSpeed, kIdleLevel, kTopLevel);
}

platform::AudioSource* EngineSound::source() const {
  return node().GetComponent<platform::AudioSource>();
}

void EngineSound::Start() {
  if (platform::AudioSource* sound = source()) base_volume_ = sound->volume();
}

void EngineSound::LateUpdate() {
  platform::AudioSource* sound = source();
  if (!sound) return;
  const PlayerBehaviour* car = PlayerBehaviour::instance();
  const float target = car && car->isActive() ? std::max(car->current_speed(), 0.0f) : 0;
  // The step is capped at the whole gap, so a long frame cannot overshoot: 0.1 s closes 40% of it,
  // 0.25 s or more closes it all.
  speed_ += (target - speed_) * std::min(1.0f, kFollowRate * services().time.frame_delta);
  sound->set_pitch(PitchAt(speed_));
  sound->set_volume(base_volume_ * LevelAt(speed_));
}

}  // namespace Project::Game
