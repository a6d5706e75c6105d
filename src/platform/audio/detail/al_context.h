#pragma once
// One OpenAL device and context with what its voices share: a small pool of sources, of which at most
// kMaxSources play at once, and one buffer per clip, made the first time the clip is played.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class AlVoice;

class AlContext {
 public:
  static constexpr std::size_t kMaxSources = 32;

  // Takes ownership of an open device. Returns nullptr, with the device closed, if it cannot make a
  // context with these attributes (null-terminated, or nullptr for the defaults).
  static std::shared_ptr<AlContext> Create(ALCdevice* device, const ALCint* attributes);
  ~AlContext();
  AlContext(const AlContext&) = delete;
  AlContext& operator=(const AlContext&) = delete;

  ALCdevice* Device() const { return device_; }
  // Makes this the current context, which every AL call works on.
  void Bind() const;

  // The clip's buffer; 0 if OpenAL refused the data.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);

  // Gives the voice a stopped source with no buffer to start its clip on, taking an idle source or,
  // when all are playing, the one of the oldest one-shot. 0 if every source plays a loop.
  ALuint AcquireSource(AlVoice& voice);
  // Stops the voice's source and puts it back in the pool.
  void ReleaseSource(AlVoice& voice);

  // Re-applies every voice's gain and frees the buffers of clips nobody holds any more.
  void Update();

 private:
  struct Slot {
    ALuint source = 0;
    AlVoice* owner = nullptr;
    std::uint64_t started = 0;  // when its owner last started it, to find the oldest
  };
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  AlContext(ALCdevice* device, ALCcontext* context);
  Slot* FindSlotToReuse();
  Slot* FindSlot(const AlVoice& voice);
  void TakeSlot(Slot& slot, AlVoice& voice);

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<Slot> slots_;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
  std::uint64_t starts_ = 0;
};

}  // namespace platform
