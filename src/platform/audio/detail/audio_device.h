#pragma once
// Where voices are heard: the sound card, a loopback render for tests, or nothing at all.
#include <memory>

#include "platform/audio/detail/audio_voice.h"

namespace platform {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Voices may outlive their device; they then play nothing.
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;

  // Once per frame: applies mixer changes to playing voices and advances the device's clock.
  virtual void Update(float elapsed_seconds) = 0;
};

// Headless gives a silent device without a word; otherwise the default sound device, or a silent one
// after one notice when there is none.
std::unique_ptr<AudioDevice> OpenAudio(bool headless);

}  // namespace platform
