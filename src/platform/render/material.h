#pragma once
// How a renderer is shaded: named float properties shared by every renderer that uses the
// material. "_Saturation" or "_Multi" sets how much colour shows: 1 the normal look,
// 0 greyscale, in between blended.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/color.h"

namespace platform {

class Material {
 public:
  explicit Material(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetFloat(std::string_view property, float value);
  // 0 when the property was never set.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;

  // The saturation amount in [0, 1]: "_Saturation" or "_Multi", whichever is set; 1 when neither.
  float saturation() const;

 private:
  const float* Find(std::string_view property) const;

  std::string name_;
  // A material has a handful of properties, so a list beats a map.
  std::vector<std::pair<std::string, float>> floats_;
};

// The colour with its saturation scaled: colour × s + its grey × (1 − s); alpha is kept.
Color Saturate(Color color, float saturation);

}  // namespace platform
