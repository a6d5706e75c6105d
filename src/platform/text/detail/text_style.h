#pragma once
// How a label draws its rich text: its own size, colour and alignment, which tags override.
#include <SDL_surface.h>

#include <functional>

#include "platform/core/color.h"
#include "platform/text/rich_text.h"

namespace platform {

struct TextStyle {
  float font_size = 36;                // pixels; <size> tags override it
  Color color = Color::White();        // colour tags override the RGB, this alpha still fades all
  TextAlign align = TextAlign::kLeft;  // for lines before any <align> tag
  float box_width = 0;                 // above 0: align lines within this width, not the widest line
  float scale = 1;                     // multiplies every size, to draw crisply on high-DPI screens
};

// The label's inline sprite for an index, not owned; null leaves a gap.
using SpriteLookup = std::function<SDL_Surface*(int index)>;

}  // namespace platform
