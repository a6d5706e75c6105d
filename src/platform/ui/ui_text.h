#pragma once
// An interface text label with rich-text tags, drawn inside its rectangle.
#include <string>

#include "platform/scene/color_target.h"
#include "platform/scene/component.h"
#include "platform/text/rich_text.h"

namespace platform {

class UiText : public Component, public ColorTarget {
 public:
  std::string text;
  float font_size = 36;  // canvas units
  Color tint = Color::White();
  TextAlign align = TextAlign::kCenter;
  // Vertical placement inside the rectangle: 0 bottom, 0.5 middle, 1 top.
  float vertical_align = 0.5f;
  bool bold = true;
  // Soft drop shadow under the glyphs, for legibility over busy backgrounds.
  bool shadow = false;

  Color color() const override { return tint; }
  void set_color(Color c) override { tint = c; }
};

}  // namespace platform
