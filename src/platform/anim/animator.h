#pragma once
// Plays an animation controller on its node: keeps the controller's triggers and bools for
// this node, follows its transitions and samples the current state's clip once a frame,
// after the frame steps (through the animation system).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"

namespace platform {

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;

  // Names the controller does not use are ignored.
  //
  // A trigger waits for the animator's next evaluation. There the first transition that uses
  // it consumes it; if none does (the current state has no way out on it), that evaluation
  // drops it, so a trigger never fires long after it was set. An animator that is switched
  // off keeps its triggers until it evaluates again.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // A bool transition is taken at the next evaluation after the bool changed to its value.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Empty before the first evaluation and without a controller.
  std::string_view current_state() const;
  // Seconds the current state has played.
  float state_time() const { return time_; }

  // One step of dt seconds. The first step after the animator is switched on enters the
  // default state and samples it at time 0; switching it off and on again starts it afresh
  // from the default state, keeping its bools.
  void Evaluate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Follows a change of `controller`: fresh parameters, back to the default state.
  void Bind();
  int ParameterIndex(std::string_view name, bool is_trigger) const;
  bool TakeParameterTransition();
  void TakeExit();
  void Enter(int state, float time);
  void Sample(const AnimationClip& clip, float clip_time);
  Node* FindTarget(const AnimationTrack& track);

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<bool> triggers_;
  std::vector<bool> bools_;
  std::vector<bool> bools_seen_;  // the bools as the last evaluation saw them
  int state_ = -1;
  float time_ = 0;
  bool restart_ = true;
  std::vector<const AnimationTrack*> reported_missing_;
};

}  // namespace platform
