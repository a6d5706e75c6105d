#pragma once
// The primary pointer as one frame sees it, and the sources that can supply it.
#include "platform/core/vec2.h"

namespace platform {

struct PointerSample {
  bool down = false;
  // Screen pixels, y up from the bottom-left corner of the game view.
  Vec2 position;
  constexpr bool operator==(const PointerSample&) const = default;
};

// A source that decides the pointer for each frame instead of the devices: scripted input
// in tests, a replay of recorded samples, the autoplayer.
class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual PointerSample Sample(long frame) = 0;
};

}  // namespace platform
