/*
 * Builds animation clips and maps the time a state has played to a moment in the clip. Lengths and
 * property names are checked as the clip is built, so sampling works with a finite length and
 * parsed properties.
 */
#include "platform/anim/detail/animation_clip.h"

#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

float CheckedDuration(const std::string& clip, float duration) {
  // NaN fails the first comparison and infinity the second.
  if (duration >= 0 && std::isfinite(duration)) return duration;
  LogNotice("animation clip '" + clip + "' has no valid length; it is taken as 0 seconds");
  return 0;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(CheckedDuration(name_, duration)), loop_(loop) {}

bool AnimationClip::AddTrack(std::string target, std::string_view property, Curve curve) {
  const auto parsed = ParseAnimatedProperty(property);
  if (!parsed) {
    LogNotice("animation clip '" + name_ + "' cannot animate the unknown property '" + std::string(property) +
              "'");
    return false;
  }
  tracks_.push_back({std::move(target), *parsed, std::move(curve)});
  return true;
}

float AnimationClip::ClipTime(float state_time) const {
  // Returning early for a zero length also keeps fmod from dividing by zero.
  if (duration_ <= 0 || state_time <= 0) return 0;
  if (!loop_) return std::fmin(state_time, duration_);
  // For a length of 2, a state time of 5 gives 1 here and 2 without looping; exactly 2 wraps to 0.
  return std::fmod(state_time, duration_);
}

}  // namespace platform
