#pragma once
// A keyframed animation: curves that drive properties of a node and of the nodes below it
// over a fixed length of time. Shared by every animator whose controller uses it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/detail/animated_property.h"
#include "platform/core/curve.h"

namespace platform {

struct AnimationTrack {
  // Names from the animator's node down, joined by '/'; empty is the animator's own node.
  std::string target;
  AnimatedProperty property;
  Curve curve;
};

class AnimationClip {
 public:
  // A length that is negative or not a number is taken as 0, after a notice.
  AnimationClip(std::string name, float duration, bool loop = false);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // False after a notice naming the clip and the property when the property is unknown.
  bool AddTrack(std::string target, std::string_view property, Curve curve);

  // Where in the clip a state that has played for state_time is: wrapped round when the clip
  // loops, held at the last moment otherwise.
  float ClipTime(float state_time) const;

 private:
  std::string name_;
  float duration_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
};

}  // namespace platform
