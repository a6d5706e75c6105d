#pragma once
// A sound on a node: a clip played at a volume and pitch into a mixer group. The clip, the
// loop flag and the output group are taken up by each Play; volume and pitch apply at once.
// Without a sound system in the scene's services it keeps its settings and plays nothing.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_mixer.h"
#include "platform/audio/detail/audio_voice.h"
#include "platform/scene/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  // Plays the first time the source is switched on.
  bool play_on_awake = false;
  // Null plays into the mixer's "Master" group.
  std::shared_ptr<const AudioMixerGroup> output;

  // Starts the clip from its beginning, also when it is already playing; a source that is
  // switched off stays silent.
  void Play();
  void Stop();
  bool is_playing() const;

  // Clamped to 0..1 (not a number is 0).
  void set_volume(float volume);
  float volume() const { return volume_; }
  // Clamped to AudioVoice::kMinPitch..kMaxPitch (not a number is 1).
  void set_pitch(float pitch);
  float pitch() const { return pitch_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<AudioVoice> voice_;
  float volume_ = 1;
  float pitch_ = 1;
  bool awoken_ = false;
};

}  // namespace platform
