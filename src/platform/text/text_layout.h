#pragma once
// Where each run of a rich text goes, in output pixels; shared by measuring and drawing.
#include <SDL_rect.h>
#include <SDL_ttf.h>

#include <vector>

#include "platform/text/detail/text_style.h"
#include "platform/text/font_cache.h"
#include "platform/text/rich_text.h"

namespace platform {

struct PlacedRun {
  SDL_Rect box{};                 // in the output surface
  const TextRun* text = nullptr;  // text drawn with `font` and `color`, or else
  TTF_Font* font = nullptr;
  SDL_Color color{};
  SDL_Surface* sprite = nullptr;  // a sprite stretched into `box`
};

struct TextLayout {
  int width = 0, height = 0;  // both 0 when there is nothing to draw or the font is unusable
  std::vector<PlacedRun> runs;
};

// The layout points into `text`, which must outlive it.
TextLayout LayOutRichText(const RichText& text, FontCache& fonts, const TextStyle& style,
                          const SpriteLookup& sprites);

}  // namespace platform
