#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/scene/services.h"

namespace platform {

void AudioSource::Play() {
  AudioSystem* audio = services().audio;
  if (!audio || !active_and_enabled()) return;
  if (!voice_) voice_ = audio->device().CreateVoice();
  voice_->SetClip(clip);
  voice_->SetLoop(loop);
  voice_->SetOutput(output ? output : audio->mixer().Master());
  voice_->SetVolume(volume_);
  voice_->SetPitch(pitch_);
  voice_->Play();
}

void AudioSource::Stop() {
  if (voice_) voice_->Stop();
}

bool AudioSource::is_playing() const {
  return voice_ && voice_->IsPlaying();
}

void AudioSource::set_volume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (voice_) voice_->SetVolume(volume_);
}

void AudioSource::set_pitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, AudioVoice::kMinPitch, AudioVoice::kMaxPitch);
  if (voice_) voice_->SetPitch(pitch_);
}

void AudioSource::OnEnable() {
  if (awoken_) return;
  awoken_ = true;
  // The voice is made as the source first goes live (its node is being made or shown), so
  // that a first Play in the middle of a run allocates nothing.
  if (AudioSystem* audio = services().audio; audio && !voice_) voice_ = audio->device().CreateVoice();
  if (play_on_awake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  voice_.reset();
}

}  // namespace platform
