/*
 * Stores float properties in a list searched by name. Reads go through Find, whose null result
 * tells an unset property from one set to 0. Saturate then blends a colour towards its weighted
 * grey.
 */
#include "platform/render/material.h"

#include "platform/core/mathf.h"

namespace platform {

void Material::SetFloat(std::string_view property, float value) {
  for (auto& [name, stored] : floats_) {
    if (name == property) {
      stored = value;
      return;
    }
  }
  floats_.emplace_back(std::string(property), value);
}

// The pointer leads into floats_, so a SetFloat that adds a new property can invalidate it.
const float* Material::Find(std::string_view property) const {
  for (const auto& [name, stored] : floats_)
    if (name == property) return &stored;
  return nullptr;
}

float Material::GetFloat(std::string_view property) const {
  const float* value = Find(property);
  return value ? *value : 0;
}

bool Material::HasFloat(std::string_view property) const {
  return Find(property) != nullptr;
}

float Material::saturation() const {
  // "_Saturation" wins when both are set, even at 0, because the pointer is tested and not the
  // value.
  if (const float* value = Find("_Saturation")) return Clamp01(*value);
  if (const float* value = Find("_Multi")) return Clamp01(*value);
  return 1;
}

Color Saturate(Color color, float saturation) {
  const float s = Clamp01(saturation);
  const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  return {grey + (color.r - grey) * s, grey + (color.g - grey) * s, grey + (color.b - grey) * s, color.a};
}

}  // namespace platform
