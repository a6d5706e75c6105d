/*
 * Draws a laid-out rich text or just reports its size; both use the same layout call, so the two
 * agree. Runs are blended in order onto a transparent surface. A run that cannot be rendered is
 * left out and the rest are still drawn.
 */
#include "platform/text/text_render.h"

#include "platform/text/text_layout.h"

namespace platform {
namespace {

void DrawRun(const PlacedRun& run, SDL_Surface& target) {
  // SDL_ttf reports an error for text without width, so empty runs stop here.
  if (run.box.w <= 0 || run.box.h <= 0) return;
  SurfacePtr pixels;
  if (run.text) {
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(run.font, run.text->text.c_str(), run.color));
    // Blended glyphs come as ARGB, while DrawOver needs RGBA byte order.
    if (glyphs) pixels = RgbaCopy(*glyphs);
  } else if (run.sprite) {
    pixels = StretchedRgbaCopy(*run.sprite, run.box.w, run.box.h);
  }
  if (pixels) DrawOver(*pixels, target, run.box.x, run.box.y);
}

}  // namespace

SurfacePtr RenderRichText(const RichText& text, FontCache& fonts, const TextStyle& style,
                          const SpriteLookup& sprites) {
  const TextLayout layout = LayOutRichText(text, fonts, style, sprites);
  if (layout.width == 0) return nullptr;
  SurfacePtr target = MakeRgbaSurface(layout.width, layout.height);
  if (!target) return nullptr;
  for (const PlacedRun& run : layout.runs) DrawRun(run, *target);
  return target;
}

TextExtent MeasureRichText(const RichText& text, FontCache& fonts, const TextStyle& style,
                           const SpriteLookup& sprites) {
  const TextLayout layout = LayOutRichText(text, fonts, style, sprites);
  return {layout.width, layout.height};
}

}  // namespace platform
