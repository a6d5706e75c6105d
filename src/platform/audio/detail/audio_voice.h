#pragma once
// What an audio source drives: one clip played at a volume and pitch into a mixer group.
// Made by an AudioDevice; destroying a voice stops it.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_mixer.h"

namespace platform {

class AudioVoice {
 public:
  static constexpr float kMinPitch = 0.5f;
  static constexpr float kMaxPitch = 2.0f;

  virtual ~AudioVoice() = default;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Changing the clip stops the voice.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

  // Clamped to 0..1; NaN is 0.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // Clamped to kMinPitch..kMaxPitch; NaN is 1.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }

  void SetLoop(bool loop);
  bool Loop() const { return loop_; }

  // No group plays straight to the device.
  void SetOutput(std::shared_ptr<const AudioMixerGroup> group);
  const std::shared_ptr<const AudioMixerGroup>& Output() const { return output_; }

  // Volume times the output group's gain.
  float EffectiveGain() const;

  // Starts the clip from its beginning, also when already playing. Does nothing without a clip.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;

 protected:
  AudioVoice() = default;
  // Called after volume, pitch, loop or output changed.
  virtual void OnSettingsChanged() {}

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<const AudioMixerGroup> output_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
};

}  // namespace platform
