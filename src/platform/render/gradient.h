#pragma once
// A colour ramp over time 0..1 built from colour keys and, separately, alpha keys, each
// blended linearly between neighbouring keys and held flat beyond the first and last.
#include <vector>

#include "platform/core/color.h"

namespace platform {

struct GradientColorKey {
  Color color;  // its alpha is ignored; alpha keys decide
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  // Opaque white all the way.
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

  Color Evaluate(float time) const;
  const std::vector<GradientColorKey>& color_keys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alpha_keys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

}  // namespace platform
