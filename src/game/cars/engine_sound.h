#pragma once
// The engine's hum (the looping sound on this node) follows the player's car: its pitch and
// level rise with the car's speed, and further in a boost, and fall while a drift slows the car;
// on the menu and once the car is gone it idles.
#include "platform/scene/behaviour.h"

namespace platform {
class AudioSource;
}

namespace Project::Game {

class EngineSound : public platform::Behaviour {
 public:
  // At rest; each cruising speed's worth of speed adds this much, up to the top.
  static constexpr float kIdlePitch = 0.8f, kPitchPerSpeed = 0.2f, kTopPitch = 1.6f;
  // Shares of the source's own volume.
  static constexpr float kIdleLevel = 0.6f, kLevelPerSpeed = 0.4f, kTopLevel = 1.15f;
  // How quickly the sound catches up with the car, per second.
  static constexpr float kFollowRate = 4;

  // The pitch and the share of the volume for a car at `speed`.
  static float PitchAt(float speed);
  static float LevelAt(float speed);

  void Start() override;
  void LateUpdate() override;

 private:
  platform::AudioSource* source() const;

  float base_volume_ = 1;
  float speed_ = 0;  // the speed the sound follows, eased
};

}  // namespace Project::Game
