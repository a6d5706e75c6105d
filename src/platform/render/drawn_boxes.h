#pragma once
// Where the interface drew its texts and controls in a frame, and the frame-time overlay over
// them, for checking a layout from the outside: texts that cover each other or a control,
// controls too small for a finger, a text against its ground.
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec2.h"

namespace platform {

struct DrawnBox {
  enum class Kind { kText, kControl };
  Kind kind = Kind::kText;
  std::string path;       // the node's name and its ancestors', from the canvas down, joined by '/'
  std::string text;       // a text's own text
  ScreenRect rect;        // screen pixels, y up: what a text's glyphs cover, a control; the part shown
  bool scrolled = false;  // in a scroll view, whose edges may cut it
  float font_pixels = 0;
  bool bold = false;
  Color color;  // a text's colour, with its opacity as drawn
};

using DrawnBoxes = std::vector<DrawnBox>;

}  // namespace platform
