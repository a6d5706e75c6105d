/*
 * Builds the state graph that animators walk, as vectors of states, parameters and transitions
 * that refer to one another by index. Entries are only appended, so an index stays valid once it
 * is handed out. Names become indices while building, so both ends of a transition or exit must be
 * added before it; a parameter comes into being with the first transition that names it. A refused
 * call leaves the graph as it was.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/log.h"

namespace platform {

bool AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  if (FindState(name) >= 0) {
    LogNotice("animation controller '" + name_ + "' already has a state '" + name + "'");
    return false;
  }
  states_.push_back({std::move(name), std::move(clip)});
  // Only the first state finds -1 here, so later additions leave a default picked by SetDefault
  // alone.
  if (default_state_ < 0) default_state_ = 0;
  return true;
}

bool AnimatorController::SetDefault(std::string_view state) {
  const int index = StateOrNotice(state);
  if (index < 0) return false;
  default_state_ = index;
  return true;
}

bool AnimatorController::AddTriggerTransition(std::string_view trigger, std::string_view to,
                                              std::string_view from) {
  return AddTransition(trigger, true, true, to, from);
}

bool AnimatorController::AddBoolTransition(std::string_view name, bool value, std::string_view to,
                                           std::string_view from) {
  return AddTransition(name, false, value, to, from);
}

bool AnimatorController::SetExit(std::string_view state, std::string_view to) {
  // Both names are looked up before either result is judged, so two unknown names give two
  // notices.
  const int from_index = StateOrNotice(state);
  const int to_index = StateOrNotice(to);
  if (from_index < 0 || to_index < 0) return false;
  states_[static_cast<std::size_t>(from_index)].exit_to = to_index;
  return true;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name, bool is_trigger) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name && parameters_[i].is_trigger == is_trigger) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::AddTransition(std::string_view parameter, bool is_trigger, bool value,
                                       std::string_view to, std::string_view from) {
  const int to_index = StateOrNotice(to);
  // -1 stands both for "any state" and for a failed lookup, so the check below also asks whether
  // `from` was empty.
  const int from_index = from.empty() ? -1 : StateOrNotice(from);
  if (to_index < 0 || (!from.empty() && from_index < 0)) return false;
  // Searches for the opposite kind: once "jump" is a trigger, a bool transition on "jump" is
  // refused, so a name has one kind.
  if (FindParameter(parameter, !is_trigger) >= 0) {
    LogNotice("animation controller '" + name_ + "' uses '" + std::string(parameter) +
              "' both as a trigger and as a bool");
    return false;
  }
  int index = FindParameter(parameter, is_trigger);
  if (index < 0) {
    index = static_cast<int>(parameters_.size());
    parameters_.push_back({std::string(parameter), is_trigger});
  }
  transitions_.push_back({index, value, from_index, to_index});
  return true;
}

int AnimatorController::StateOrNotice(std::string_view name) const {
  const int index = FindState(name);
  if (index < 0) LogNotice("animation controller '" + name_ + "' has no state '" + std::string(name) + "'");
  return index;
}

}  // namespace platform
