/*
 * Replaces a null device with the headless one at construction, since the frame update
 * dereferences it without a check.
 */
#include "platform/audio/audio_system.h"

namespace platform {

AudioSystem::AudioSystem(bool headless) : AudioSystem(OpenAudio(headless)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = OpenAudio(true);
}

void AudioSystem::AfterLateUpdate(Scene&, float dt) {
  device_->Update(dt);
}

}  // namespace platform
