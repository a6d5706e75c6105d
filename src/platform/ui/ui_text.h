#pragma once
// An interface text label with rich-text tags, drawn inside its rectangle.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/color_target.h"
#include "platform/scene/component.h"
#include "platform/text/rich_text.h"

namespace platform {

class Sprite;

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
  // A plate of this colour behind the glyphs, hugging them, so small text reads over any ground
  // the world puts under it; transparent for none. It fades with the text.
  Color backdrop = Color::Black().WithAlpha(0);
  // Pictures the text shows where it says <sprite=N>.
  std::vector<std::shared_ptr<Sprite>> inline_sprites;

  Color color() const override { return tint; }
  void set_color(Color c) override { tint = c; }
};

}  // namespace platform
