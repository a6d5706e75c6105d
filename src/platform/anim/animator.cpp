/*
 * Plays a controller's state machine and writes the current clip onto the node tree. The setters
 * only record triggers and bools; Evaluate advances the time, takes at most one transition and
 * samples the resulting state. The parameter vectors follow the controller's parameter order, so
 * Bind must run before they are indexed.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <string>

#include "platform/anim/animation_system.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"

namespace platform {

// Playing restarts from the default state at the next Evaluate; triggers and bools already set are
// not cleared here.
void Animator::OnEnable() {
  restart_ = true;
  if (AnimationSystem* system = services().animation) system->Register(*this);
}

void Animator::OnDisable() {
  if (AnimationSystem* system = services().animation) system->Unregister(*this);
}

// Starts afresh when the controller or its parameter count changes: the vectors are sized anew,
// every value is cleared and the state returns to the default.
void Animator::Bind() {
  // A controller still being built may have gained parameters since it was bound.
  if (bound_ == controller && (!bound_ || bound_->parameters().size() == triggers_.size())) return;
  bound_ = controller;
  const std::size_t count = bound_ ? bound_->parameters().size() : 0;
  triggers_.assign(count, false);
  bools_.assign(count, false);
  bools_seen_.assign(count, false);
  state_ = -1;
  time_ = 0;
  restart_ = true;
  reported_missing_.clear();
}

int Animator::ParameterIndex(std::string_view name, bool is_trigger) const {
  const int index = controller ? controller->FindParameter(name, is_trigger) : -1;
  if (index < 0) {
    LogDebug("animator on '" + node().name() + "' has no " + (is_trigger ? "trigger" : "bool") + " '" +
             std::string(name) + "'");
  }
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  Bind();
  if (const int i = ParameterIndex(name, true); i >= 0) triggers_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  Bind();
  if (const int i = ParameterIndex(name, true); i >= 0) triggers_[static_cast<std::size_t>(i)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  Bind();
  if (const int i = ParameterIndex(name, false); i >= 0) bools_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  // A controller that has just been swapped in starts with every bool false.
  if (bound_ != controller || !bound_) return false;
  const int i = bound_->FindParameter(name, false);
  return i >= 0 && static_cast<std::size_t>(i) < bools_.size() && bools_[static_cast<std::size_t>(i)];
}

std::string_view Animator::current_state() const {
  if (bound_ != controller || state_ < 0) return {};
  return bound_->states()[static_cast<std::size_t>(state_)].name;
}

void Animator::Evaluate(float dt) {
  Bind();
  if (bound_ && bound_->default_state() >= 0) {
    if (restart_) {
      restart_ = false;
      state_ = bound_->default_state();
      time_ = 0;
    } else {
      time_ += dt;
    }
    // An exit is tried only when no parameter transition fired. Sampling comes after both, so a
    // newly entered state shows in this same pass.
    if (!TakeParameterTransition()) TakeExit();
    if (const AnimationClip* clip = bound_->states()[static_cast<std::size_t>(state_)].clip.get())
      Sample(*clip, clip->ClipTime(time_));
  }
  // Unused triggers lapse here, even with no controller, so a trigger does not wait for a later
  // state that could use it.
  std::fill(triggers_.begin(), triggers_.end(), false);
  bools_seen_ = bools_;
}

bool Animator::TakeParameterTransition() {
  const auto& parameters = bound_->parameters();
  for (const AnimatorTransition& t : bound_->transitions()) {
    // A negative from matches every state, and the first transition in list order that fires wins.
    if (t.from >= 0 && t.from != state_) continue;
    const auto p = static_cast<std::size_t>(t.parameter);
    // A bool fires only in the pass where it has just become t.value: seen false and now true
    // fires a transition on true, and holding it true does not fire it again.
    const bool fires =
        parameters[p].is_trigger ? triggers_[p] : bools_[p] == t.value && bools_seen_[p] != t.value;
    if (!fires) continue;
    triggers_[p] = false;
    Enter(t.to, 0);
    return true;
  }
  return false;
}

// A state without a clip counts as length 0 and leaves at once. The end sample uses length itself,
// since ClipTime would wrap a looping clip's end to 0.
void Animator::TakeExit() {
  const AnimatorState& state = bound_->states()[static_cast<std::size_t>(state_)];
  const float length = state.clip ? state.clip->duration() : 0;
  if (state.exit_to < 0 || time_ < length) return;
  // The clip's last moment lands first, so what it ends on (a node switched off, a scale
  // back to 1) holds wherever the next state does not animate it.
  if (state.clip) Sample(*state.clip, length);
  // Carries the overshoot on: a 1.0 second clip left at 1.1 starts the next state at 0.1.
  Enter(state.exit_to, time_ - length);
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
}

void Animator::Sample(const AnimationClip& clip, float clip_time) {
  for (const AnimationTrack& track : clip.tracks())
    if (Node* target = FindTarget(track))
      ApplyAnimatedProperty(*target, track.property, track.curve.Evaluate(clip_time));
}

// Takes one name per step: "arm/hand" looks up arm, then hand below it. A miss is logged once per
// track until Bind resets the list.
Node* Animator::FindTarget(const AnimationTrack& track) {
  Node* found = &node();
  std::string_view path = track.target;
  while (found && !path.empty()) {
    const auto slash = path.find('/');
    found = found->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  if (!found &&
      std::find(reported_missing_.begin(), reported_missing_.end(), &track) == reported_missing_.end()) {
    reported_missing_.push_back(&track);
    LogNotice("animation on '" + node().name() + "' finds no node '" + track.target +
              "'; that track is skipped");
  }
  return found;
}

}  // namespace platform
