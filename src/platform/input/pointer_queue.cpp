#include "platform/input/detail/pointer_queue.h"

namespace platform {

void PointerQueue::Push(PointerSample sample) {
  if (!queue_.empty() && queue_.back().down == sample.down)
    queue_.back().position = sample.position;
  else
    queue_.push_back(sample);
}

PointerSample PointerQueue::Next(PointerSample previous) {
  PointerSample state = previous;
  while (!queue_.empty()) {
    const PointerSample& change = queue_.front();
    // A second change of state waits for the next frame.
    if (change.down != state.down && state.down != previous.down) break;
    state = change;
    queue_.pop_front();
  }
  return state;
}

}  // namespace platform
