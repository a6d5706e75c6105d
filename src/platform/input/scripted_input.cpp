#include "platform/input/scripted_input.h"

#include <algorithm>

namespace platform {

ScriptedInput::ScriptedInput(std::vector<ScriptedPointerStep> steps) {
  for (const ScriptedPointerStep& step : steps) Add(step);
}

void ScriptedInput::Add(ScriptedPointerStep step) {
  // Steps already handed to the queue stay where they are; a late step for a past frame
  // comes out at the next sample.
  const auto first_free = steps_.begin() + static_cast<std::ptrdiff_t>(next_);
  const auto at = std::upper_bound(first_free, steps_.end(), step.frame,
                                   [](long frame, const ScriptedPointerStep& s) { return frame < s.frame; });
  steps_.insert(at, step);
}

void ScriptedInput::Click(long frame, Vec2 position) {
  Add({frame, true, position});
  Add({frame, false, position});
}

PointerSample ScriptedInput::Sample(long frame) {
  while (next_ < steps_.size() && steps_[next_].frame <= frame) {
    const ScriptedPointerStep& step = steps_[next_++];
    queue_.Push({step.down, step.position});
  }
  state_ = queue_.Next(state_);
  return state_;
}

}  // namespace platform
