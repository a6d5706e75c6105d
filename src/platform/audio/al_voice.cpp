/*
 * Plays a clip on an OpenAL source borrowed from the context's pool. Play fetches the clip's
 * buffer, then a source, writes the settings and starts it; later changes arrive through
 * OnSettingsChanged. A source_ of 0 means none is held, and once the context is gone, Play, Stop
 * and setting changes do nothing.
 */
#include "platform/audio/detail/al_voice.h"

#include "platform/core/log.h"

namespace platform {

AlVoice::~AlVoice() {
  if (auto context = context_.lock(); context && source_ != 0) context->ReleaseSource(*this);
}

void AlVoice::Play() {
  auto context = context_.lock();
  if (!context || !Clip()) return;
  // Fetched before a source is acquired, so a clip OpenAL refuses does not cost another voice its
  // source.
  const ALuint buffer = context->BufferFor(Clip());
  if (buffer == 0) return;
  source_ = context->AcquireSource(*this);
  if (source_ == 0) {
    LogDebug("sound '" + Clip()->Name() + "' skipped: every source is playing a loop");
    return;
  }
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  // A pooled source may still carry another voice's gain, pitch and looping.
  ApplySettings();
  alSourcePlay(source_);
}

void AlVoice::Stop() {
  if (auto context = context_.lock(); context && source_ != 0) context->ReleaseSource(*this);
}

bool AlVoice::IsPlaying() const {
  auto context = context_.lock();
  if (!context || source_ == 0) return false;
  context->Bind();
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Makes no Bind call and no source_ check: the caller must have bound the context and know that a
// source is held.
void AlVoice::RefreshGain() {
  if (EffectiveGain() == applied_gain_) return;
  applied_gain_ = EffectiveGain();
  alSourcef(source_, AL_GAIN, applied_gain_);
}

void AlVoice::OnSettingsChanged() {
  auto context = context_.lock();
  if (!context || source_ == 0) return;
  context->Bind();
  ApplySettings();
}

void AlVoice::ApplySettings() {
  applied_gain_ = EffectiveGain();
  alSourcef(source_, AL_GAIN, applied_gain_);
  alSourcef(source_, AL_PITCH, Pitch());
  alSourcei(source_, AL_LOOPING, Loop() ? AL_TRUE : AL_FALSE);
}

}  // namespace platform
