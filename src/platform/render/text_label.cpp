/*
 * Draws rich text as a picture: the text is rasterized for its current on-screen scale, then
 * placed as a quad through the node's transform.
 */
#include "platform/render/text_label.h"

#include <cmath>

#include "platform/render/detail/painter.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"

namespace platform {

void TextLabel::Draw(Painter& painter) {
  if (text.empty() || tint.a <= 0) return;
  const Node& at = node();
  // The raster density follows the node's vertical scale, its sign dropped so a mirrored node
  // still gets a positive one: 80 pixels per unit at scale -0.5 gives 40.
  const TextLook look{.font_size = font_size,
                      .pixels_per_unit = painter.pixels_per_unit() * std::abs(at.lossy_scale().y),
                      .color = tint,
                      .align = align,
                      .bold = bold};
  const std::shared_ptr<Sprite>& picture = raster_.Update(painter.fonts(), text, look, inline_sprites);
  if (!picture) return;
  const Vec2 size = picture->bounds_size();
  // For a picture 3 units wide, left is 0 when left-aligned, -3 when right-aligned and -1.5 when
  // centred.
  const float left = align == TextAlign::kLeft ? 0 : (align == TextAlign::kRight ? -size.x : -size.x / 2);
  const float right = left + size.x, top = size.y / 2, bottom = -size.y / 2;
  const std::array<SDL_FPoint, 4> corners{
      painter.WorldToView(at.TransformPoint({left, top, 0})),
      painter.WorldToView(at.TransformPoint({right, top, 0})),
      painter.WorldToView(at.TransformPoint({right, bottom, 0})),
      painter.WorldToView(at.TransformPoint({left, bottom, 0})),
  };
  // The picture already has the label's colour; only its opacity is left to apply.
  painter.SpriteQuad(picture, corners, Color::White().WithAlpha(tint.a));
}

}  // namespace platform
