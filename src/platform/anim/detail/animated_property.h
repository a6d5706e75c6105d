#pragma once
// The node properties an animation track can drive, and how a sampled value lands on a node.
#include <optional>
#include <string_view>

namespace platform {

class Node;

enum class AnimatedProperty {
  kPositionX,  // local
  kPositionY,
  kScale,  // x and y together
  kScaleX,
  kScaleY,
  kRotation,  // local z angle in degrees
  kColorR,    // on every coloured component of the node
  kColorG,
  kColorB,
  kColorA,      // "color.a" and "alpha" both
  kActive,      // the node's own active flag: on above 0.5
  kCameraSize,  // orthographic size of the node's virtual camera
};

// Reads a content name such as "position.x" or "alpha"; nothing for an unknown name.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);

// Sets the property of target to value; other properties keep theirs.
void ApplyAnimatedProperty(Node& target, AnimatedProperty property, float value);

}  // namespace platform
