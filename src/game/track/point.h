#pragma once
// A drift point: the anchor a car hooks onto and circles while the screen is held. Before its
// first frame it links the score marker of its drift piece and moves itself, the marker's label
// and the smoothed line out of the piece, under the environment's shared parents.
#include <optional>

#include "game/track/stack.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace Project::Game {

class Point : public platform::Behaviour {
 public:
  // True for a right-hand drift: cars circle the point clockwise.
  bool is_right() const { return is_right_; }
  void set_is_right(bool value) { is_right_ = value; }

  Stack* stack() const { return stack_.get(); }
  void set_stack(Stack* value) { stack_ = value; }

  // The drift number on the linked marker's label; absent when unlinked or not a number.
  std::optional<int> GetScore() const;

  void Start() override;

 private:
  bool is_right_ = false;
  platform::Ref<Stack> stack_;
};

}  // namespace Project::Game
