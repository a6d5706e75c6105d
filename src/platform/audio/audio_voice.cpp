/*
 * Holds the settings common to all voices; each setter stores a value it has made valid, then
 * calls OnSettingsChanged so a playing voice can follow.
 */
#include "platform/audio/detail/audio_voice.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Stopping first means no voice is still playing when its clip is replaced, possibly by null.
  Stop();
  clip_ = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  OnSettingsChanged();
}

void AudioVoice::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
  OnSettingsChanged();
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  OnSettingsChanged();
}

void AudioVoice::SetOutput(std::shared_ptr<const AudioMixerGroup> group) {
  output_ = std::move(group);
  OnSettingsChanged();
}

float AudioVoice::EffectiveGain() const {
  // Volume 0.5 into a group at -20 dB gives 0.05.
  return output_ ? volume_ * output_->EffectiveGain() : volume_;
}

}  // namespace platform
