/*
 * Draws a short text over a translucent box in the view's bottom-left corner. The text is
 * rasterized first, because its measured size sets the box; the box is then drawn before the text
 * so that it lies beneath. If asked, it also records the text's rectangle.
 */
#include "platform/render/detail/corner_note.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/detail/painter.h"
#include "platform/render/sprite.h"

namespace platform {
namespace {

constexpr float kTextShareOfViewHeight = 0.022f;
constexpr float kMinTextPixels = 11;
constexpr float kPaddingShareOfText = 0.4f;
constexpr SDL_Color kBoxColour{0, 0, 0, 160};

std::array<SDL_FPoint, 4> Box(float x, float y, float w, float h) {
  return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

}  // namespace

void CornerNote::Draw(Painter& painter, DrawnBoxes* record) {
  if (text_.empty()) return;
  // Whole pixels: a view 1280 high gives 28, one 400 high would give 9 and is raised to 11.
  const float text_pixels =
      std::max(kMinTextPixels, std::round(painter.world_view().screen.y * kTextShareOfViewHeight));
  const TextLook look{.font_size = 1, .pixels_per_unit = text_pixels, .align = TextAlign::kLeft};
  const std::shared_ptr<Sprite>& picture = raster_.Update(painter.fonts(), text_, look);
  if (!picture) return;
  const Vec2 size = picture->bounds_size() * text_pixels;
  const float pad = std::round(text_pixels * kPaddingShareOfText);
  std::vector<SDL_Vertex>& box = painter.vertices();
  box.clear();
  const float top = std::round(painter.world_view().screen.y - size.y - 2 * pad);
  for (const SDL_FPoint corner : Box(0, top, size.x + 2 * pad, size.y + 2 * pad))
    box.push_back({corner, kBoxColour, {0, 0}});
  std::vector<int>& indices = painter.indices();
  indices.assign({0, 1, 2, 0, 2, 3});
  painter.Mesh(nullptr, box, indices);
  painter.SpriteQuad(picture, Box(pad, top + pad, size.x, size.y), Color::White());
  if (!record) return;
  DrawnBox drawn;
  drawn.path = "frame times";
  drawn.text = text_;
  // Drawing has y down but the record has y up, so the rectangle is flipped: with height 1280, pad
  // 11 and text 34 high, top is 1224 and the recorded y is 11.
  drawn.rect = {pad, painter.world_view().screen.y - top - pad - size.y, size.x, size.y};
  drawn.font_pixels = text_pixels;
  drawn.color = Color::White();
  record->push_back(std::move(drawn));
}

}  // namespace platform
