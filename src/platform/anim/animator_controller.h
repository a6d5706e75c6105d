#pragma once
// The shared part of an animation controller: named states, each playing a clip, and the
// transitions between them that named triggers, named bools and the end of a clip start.
// Built once (by code or the content loader) and then only read by the animators that use it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/detail/animation_clip.h"

namespace platform {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: a state that animates nothing
  int exit_to = -1;                           // state entered when the clip's length has played
};

struct AnimatorParameter {
  std::string name;
  bool is_trigger;  // a trigger, or else a bool
};

struct AnimatorTransition {
  int parameter;
  bool value;  // for a bool: the value it has just taken; always true for a trigger
  int from;    // -1: from any state
  int to;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // The first state added is the default one. False after a notice if the name is taken.
  bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
  bool SetDefault(std::string_view state);

  // Transitions are tried in the order they were added; an empty `from` means any state.
  // Each builder refuses unknown states, and a name already used for the other kind of
  // parameter, with a notice and false.
  bool AddTriggerTransition(std::string_view trigger, std::string_view to, std::string_view from = "");
  // Taken when the bool becomes `value`.
  bool AddBoolTransition(std::string_view name, bool value, std::string_view to, std::string_view from = "");
  // Once the state has played its clip's length (looping or not), go on to `to`.
  bool SetExit(std::string_view state, std::string_view to);

  int FindState(std::string_view name) const;
  // -1 unless a transition uses a parameter of that name and kind.
  int FindParameter(std::string_view name, bool is_trigger) const;

  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  // -1 while there are no states.
  int default_state() const { return default_state_; }

 private:
  bool AddTransition(std::string_view parameter, bool is_trigger, bool value, std::string_view to,
                     std::string_view from);
  int StateOrNotice(std::string_view name) const;

  std::string name_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  int default_state_ = -1;
};

}  // namespace platform
