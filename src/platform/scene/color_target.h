#pragma once
// Anything with a tint that animations and effects can fade: sprites, labels, images.
#include "platform/core/color.h"

namespace platform {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color color() const = 0;
  virtual void set_color(Color color) = 0;
};

}  // namespace platform
