#pragma once
// A voice on an OpenAL context: borrows a source from the context's pool each time it plays.
#include <AL/al.h>

#include <memory>

#include "platform/audio/detail/al_context.h"
#include "platform/audio/detail/audio_voice.h"

namespace platform {

class AlVoice final : public AudioVoice {
 public:
  explicit AlVoice(std::weak_ptr<AlContext> context) : context_(std::move(context)) {}
  ~AlVoice() override;

  void Play() override;
  void Stop() override;
  bool IsPlaying() const override;

  // For the pool: pushes a changed mixer gain to the source.
  void RefreshGain();
  // For the pool: the source now belongs to another voice, or to nobody.
  void LoseSource() { source_ = 0; }

 private:
  void OnSettingsChanged() override;
  void ApplySettings();

  std::weak_ptr<AlContext> context_;
  ALuint source_ = 0;
  float applied_gain_ = 0.0f;
};

}  // namespace platform
