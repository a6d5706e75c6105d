#pragma once
// Pointer changes waiting for the frames that will see them. A frame takes at most one
// change of state, so a press and a release that arrive together show up in two frames
// and a fast click is never lost.
#include <deque>

#include "platform/input/pointer_sample.h"

namespace platform {

class PointerQueue {
 public:
  // Adds the pointer's new state; a move without a change of state only updates the
  // position of the last change waiting.
  void Push(PointerSample sample);
  // The state for the next frame, given the state of the frame before it.
  PointerSample Next(PointerSample previous);
  void Clear() { queue_.clear(); }

 private:
  std::deque<PointerSample> queue_;
};

}  // namespace platform
