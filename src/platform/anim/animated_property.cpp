/*
 * Turns property names from animation content into enum values and writes sampled curve values
 * onto a node. Parsing is a search through one small table. Applying is a switch: position, scale
 * and rotation go through the node's local transform, colour channels through its coloured
 * components, and the camera size to its virtual camera. Nothing is remembered between calls.
 */
#include "platform/anim/detail/animated_property.h"

#include <array>
#include <utility>

#include "platform/camera/virtual_camera.h"
#include "platform/scene/color_target.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

// The 13 must grow with the table, as an extra entry beyond it does not compile.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 13> kNames{{
    {"position.x", AnimatedProperty::kPositionX},
    {"position.y", AnimatedProperty::kPositionY},
    {"scale", AnimatedProperty::kScale},
    {"scale.x", AnimatedProperty::kScaleX},
    {"scale.y", AnimatedProperty::kScaleY},
    {"rotation", AnimatedProperty::kRotation},
    {"color.r", AnimatedProperty::kColorR},
    {"color.g", AnimatedProperty::kColorG},
    {"color.b", AnimatedProperty::kColorB},
    {"color.a", AnimatedProperty::kColorA},
    {"alpha", AnimatedProperty::kColorA},
    {"active", AnimatedProperty::kActive},
    {"camera.size", AnimatedProperty::kCameraSize},
}};

float& Channel(Color& color, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::kColorR:
      return color.r;
    case AnimatedProperty::kColorG:
      return color.g;
    case AnimatedProperty::kColorB:
      return color.b;
    default:
      // Alpha shares the default branch, so callers must pass only the four colour properties;
      // anything else would silently land on alpha.
      return color.a;
  }
}

void ApplyColor(Node& target, AnimatedProperty property, float value) {
  for (const auto& component : target.components()) {
    if (auto* coloured = dynamic_cast<ColorTarget*>(component.get())) {
      // The colour is read, changed in one channel and written back whole, so separate tracks for
      // red and alpha do not undo each other.
      Color color = coloured->color();
      Channel(color, property) = value;
      coloured->set_color(color);
    }
  }
}

}  // namespace

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
  for (const auto& [known, property] : kNames)
    if (known == name) return property;
  return std::nullopt;
}

void ApplyAnimatedProperty(Node& target, AnimatedProperty property, float value) {
  // Setters take whole vectors, so the axes a property does not name are carried over from here.
  Vec3 position = target.local_position();
  Vec3 scale = target.local_scale();
  switch (property) {
    case AnimatedProperty::kPositionX:
      position.x = value;
      target.set_local_position(position);
      break;
    case AnimatedProperty::kPositionY:
      position.y = value;
      target.set_local_position(position);
      break;
    case AnimatedProperty::kScale:
      // With a scale of (1, 2, 3) and a value of 5 this gives (5, 5, 3): z is kept.
      target.set_local_scale({value, value, scale.z});
      break;
    case AnimatedProperty::kScaleX:
      scale.x = value;
      target.set_local_scale(scale);
      break;
    case AnimatedProperty::kScaleY:
      scale.y = value;
      target.set_local_scale(scale);
      break;
    case AnimatedProperty::kRotation:
      target.set_local_rotation(Quat::FromZ(value));
      break;
    case AnimatedProperty::kColorR:
    case AnimatedProperty::kColorG:
    case AnimatedProperty::kColorB:
    case AnimatedProperty::kColorA:
      ApplyColor(target, property, value);
      break;
    case AnimatedProperty::kActive:
      // A curve value of exactly 0.5 switches the node off.
      target.SetActive(value > 0.5f);
      break;
    case AnimatedProperty::kCameraSize:
      if (auto* camera = target.GetComponent<VirtualCamera>()) camera->orthographic_size = value;
      break;
  }
}

}  // namespace platform
