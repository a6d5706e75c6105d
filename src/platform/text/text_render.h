#pragma once
// Draws parsed rich text into a new surface, without any display.
#include "platform/text/detail/text_style.h"
#include "platform/text/font_cache.h"
#include "platform/text/rgba_surface.h"
#include "platform/text/rich_text.h"

namespace platform {

struct TextExtent {
  int width = 0, height = 0;
  bool operator==(const TextExtent&) const = default;
};

// An SDL_PIXELFORMAT_RGBA32 surface with a transparent background and antialiased glyphs, each
// line aligned within the widest line (or the style's box). Null when there is nothing to draw,
// for example when the font cannot be opened.
SurfacePtr RenderRichText(const RichText& text, FontCache& fonts, const TextStyle& style,
                          const SpriteLookup& sprites = {});

// The size RenderRichText would give, without drawing.
TextExtent MeasureRichText(const RichText& text, FontCache& fonts, const TextStyle& style,
                           const SpriteLookup& sprites = {});

}  // namespace platform
