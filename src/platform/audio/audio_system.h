#pragma once
// The game's sound: the output device and the one mixer every source plays through. Once a
// frame, after the late steps, the device takes up mixer changes for the sounds playing.
#include <memory>

#include "platform/audio/detail/audio_device.h"
#include "platform/audio/detail/audio_mixer.h"
#include "platform/loop/engine_system.h"

namespace platform {

class AudioSystem : public EngineSystem {
 public:
  // Headless plays nothing; otherwise the default sound device, or silence without one.
  explicit AudioSystem(bool headless);
  // Plays through the given device (a loopback one in tests).
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  AudioDevice& device() { return *device_; }

  void AfterLateUpdate(Scene& scene, float dt) override;

 private:
  std::unique_ptr<AudioDevice> device_;
  AudioMixer mixer_;
};

}  // namespace platform
