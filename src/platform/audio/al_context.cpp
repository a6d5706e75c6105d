/*
 * Owns the OpenAL device and context and shares a limited pool of sources among voices. A voice
 * gets a source through AcquireSource and gives it back through ReleaseSource, or loses it when
 * another voice needs it more. Sample buffers are uploaded once per clip and cached by the clip's
 * address, and Update drops those whose clip is gone. OpenAL calls act on the current context, so
 * the public operations bind this one first.
 */
#include "platform/audio/detail/al_context.h"

#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "platform/audio/detail/al_voice.h"
#include "platform/core/log.h"

namespace platform {
namespace {

bool IsSourcePlaying(ALuint source) {
  // Starts as stopped, so a query that fails to write a state reads as idle.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void StopAndEmpty(ALuint source) {
  // The order matters: OpenAL refuses to change the buffer of a playing source. Detaching also
  // matters, since a buffer still attached to a source cannot be deleted.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

// The game's mix is loud; where OpenAL Soft offers its output limiter, it keeps the loudest
// moments (a crash over a drift over the engine) inside full scale.
std::vector<ALCint> WithLimiter(ALCdevice* device, const ALCint* attributes) {
  std::vector<ALCint> list;
  // Attributes are key and value pairs ended by a 0, and a null list counts as empty. The
  // terminator is left out here and added again after the limiter pair, so {k, v, 0} becomes {k,
  // v, limiter, true, 0}.
  for (const ALCint* at = attributes; at && *at; at += 2) list.insert(list.end(), {at[0], at[1]});
  if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))
    list.insert(list.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
  list.push_back(0);
  return list;
}

}  // namespace

// Takes over the device: it is closed here if no context can be made, and otherwise by the
// destructor.
std::shared_ptr<AlContext> AlContext::Create(ALCdevice* device, const ALCint* attributes) {
  const std::vector<ALCint> limited = WithLimiter(device, attributes);
  ALCcontext* context = alcCreateContext(device, limited.data());
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::shared_ptr<AlContext>(new AlContext(device, context));
}

AlContext::AlContext(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  // The pool never grows past this size, so adding a slot does not move the others.
  slots_.reserve(kMaxSources);
}

AlContext::~AlContext() {
  // Teardown runs from users to owners: voices are told, then sources go before the buffers they
  // may hold, and the context is made non-current before it is destroyed and its device closed.
  Bind();
  for (Slot& slot : slots_) {
    if (slot.owner) slot.owner->LoseSource();
    StopAndEmpty(slot.source);
    alDeleteSources(1, &slot.source);
  }
  for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void AlContext::Bind() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

ALuint AlContext::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  Bind();
  if (auto found = buffers_.find(clip.get()); found != buffers_.end()) {
    // The cache does not keep clips alive, so an address match counts only while the clip it was
    // stored for still exists. The result may be 0 for a clip refused earlier.
    if (!found->second.clip.expired()) return found->second.buffer;
    // An earlier clip lived at the same address; its buffer is no longer attached anywhere.
    alDeleteBuffers(1, &found->second.buffer);
    buffers_.erase(found);
  }
  // Clears any older error, so the check below judges only this upload.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto bytes = static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t));
  alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->Samples().data(),
               bytes, clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    buffer = 0;
    // Remembered as refused, so the notice comes once per clip.
    LogNotice("cannot play sound '" + clip->Name() + "': the sound device refused its samples");
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

ALuint AlContext::AcquireSource(AlVoice& voice) {
  Bind();
  // A voice that already has a source gets the same one again, so it never holds two. Returns 0
  // when no source can be had.
  Slot* slot = FindSlot(voice);
  if (!slot) slot = FindSlotToReuse();
  if (!slot) return 0;
  // The previous owner is told before its source is reused; a voice restarting on its own source
  // is not.
  if (slot->owner && slot->owner != &voice) slot->owner->LoseSource();
  StopAndEmpty(slot->source);
  slot->owner = &voice;
  // A rising count orders the starts, for choosing the oldest later.
  slot->started = ++starts_;
  return slot->source;
}

void AlContext::ReleaseSource(AlVoice& voice) {
  Bind();
  if (Slot* slot = FindSlot(voice)) {
    StopAndEmpty(slot->source);
    slot->owner = nullptr;
  }
  // Told even when it held no slot.
  voice.LoseSource();
}

void AlContext::Update() {
  Bind();
  for (Slot& slot : slots_) {
    if (slot.owner) slot.owner->RefreshGain();
  }
  std::erase_if(buffers_, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.buffer);
    return true;
  });
}

AlContext::Slot* AlContext::FindSlot(const AlVoice& voice) {
  auto found =
      std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.owner == &voice; });
  return found == slots_.end() ? nullptr : &*found;
}

// Tries the cheapest choice first: an idle source, then a new one while the pool has room, then
// the one-shot that started earliest. Looping voices are never robbed, so the result is null when
// they hold every source and no more can be made.
AlContext::Slot* AlContext::FindSlotToReuse() {
  auto idle = std::find_if(slots_.begin(), slots_.end(),
                           [](const Slot& slot) { return !slot.owner || !IsSourcePlaying(slot.source); });
  if (idle != slots_.end()) return &*idle;

  if (slots_.size() < kMaxSources) {
    alGetError();
    Slot slot;
    alGenSources(1, &slot.source);
    if (alGetError() == AL_NO_ERROR) {
      // Voices are not placed in space: every source sits on the listener.
      alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
      slots_.push_back(slot);
      return &slots_.back();
    }
  }

  Slot* oldest_one_shot = nullptr;
  for (Slot& slot : slots_) {
    // Each slot has an owner here, since an ownerless one would have been returned as idle. With
    // one-shots started at 5 and 9 and a loop at 2, the one-shot at 5 is taken.
    if (!slot.owner->Loop() && (!oldest_one_shot || slot.started < oldest_one_shot->started)) {
      oldest_one_shot = &slot;
    }
  }
  return oldest_one_shot;
}

}  // namespace platform
