#pragma once
// Input written down in advance: the pointer goes down, moves or comes up at given frames.
// Serves tests and the replay of recorded samples. Steps of one frame are taken in order,
// and a press and release given for the same frame still show up in two frames.
#include <cstddef>
#include <vector>

#include "platform/input/detail/pointer_queue.h"
#include "platform/input/pointer_sample.h"

namespace platform {

struct ScriptedPointerStep {
  long frame = 0;
  bool down = false;
  Vec2 position;
};

class ScriptedInput : public InputDriver {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<ScriptedPointerStep> steps);

  // Adds a step; steps may be added in any order of frames.
  void Add(ScriptedPointerStep step);
  // A press and a release at the same place, both given for one frame.
  void Click(long frame, Vec2 position);

  PointerSample Sample(long frame) override;

 private:
  std::vector<ScriptedPointerStep> steps_;  // sorted by frame, in the order given within a frame
  std::size_t next_ = 0;
  PointerQueue queue_;
  PointerSample state_;
};

}  // namespace platform
