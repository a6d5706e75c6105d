/*
 * Keeps one drawn picture of a rich text and hands it out again until the text, its look or its
 * inline sprites differ from those last drawn. Update snaps the look first, then compares, so the
 * stored look is a snapped one and only another snapped one can match it.
 */
#include "platform/render/detail/raster_text.h"

#include <cmath>

#include "platform/render/detail/text_fonts.h"
#include "platform/render/sprite.h"
#include "platform/text/text_render.h"

namespace platform {
namespace {

bool SameLook(const TextLook& a, const TextLook& b) {
  return a.font_size == b.font_size && a.pixels_per_unit == b.pixels_per_unit && a.color == b.color &&
         a.align == b.align && a.box_width == b.box_width && a.bold == b.bold;
}

// Whole font pixels, and no redraw while a zoom only changes the size by a fraction of a pixel.
TextLook Snapped(const TextLook& look) {
  TextLook snapped = look;
  // The picture is made at full alpha, so looks that differ only in alpha share it.
  snapped.color.a = 1;
  const float pixels = look.font_size > 0 ? std::round(look.font_size * look.pixels_per_unit) : 0;
  // At font size 10, scales 1.53 and 1.54 both round to 15 pixels and become 1.5, so they match.
  // Under one pixel the scale is 0, which Update takes as nothing to draw.
  snapped.pixels_per_unit = pixels >= 1 ? pixels / look.font_size : 0;
  return snapped;
}

}  // namespace

bool RasterText::Matches(std::string_view text, const TextLook& look,
                         const std::vector<std::shared_ptr<Sprite>>& inline_sprites) const {
  return drawn_ && text_ == text && SameLook(look_, look) && inline_sprites_ == inline_sprites;
}

const std::shared_ptr<Sprite>& RasterText::Update(
    TextFonts& fonts, std::string_view text, const TextLook& look,
    const std::vector<std::shared_ptr<Sprite>>& inline_sprites) {
  const TextLook snapped = Snapped(look);
  if (Matches(text, snapped, inline_sprites)) return picture_;
  // The inputs are stored before drawing, so an empty or failed result is remembered too: the same
  // inputs return the null picture without another try.
  drawn_ = true;
  text_.assign(text);
  look_ = snapped;
  inline_sprites_ = inline_sprites;
  picture_.reset();
  if (text.empty() || snapped.pixels_per_unit <= 0) return picture_;

  const TextStyle style{.font_size = snapped.font_size,
                        .color = snapped.color,
                        .align = snapped.align,
                        .box_width = snapped.box_width,
                        .scale = snapped.pixels_per_unit};
  const SpriteLookup lookup = [this](int index) -> SDL_Surface* {
    // An index outside the list or an empty slot gives a null surface.
    const bool known =
        index >= 0 && index < static_cast<int>(inline_sprites_.size()) && inline_sprites_[index];
    return known ? inline_sprites_[index]->surface() : nullptr;
  };
  SurfacePtr surface = RenderRichText(ParseRichText(text), fonts.Get(snapped.bold), style, lookup);
  if (surface) picture_ = std::make_shared<Sprite>("text", surface.release(), snapped.pixels_per_unit);
  return picture_;
}

}  // namespace platform
