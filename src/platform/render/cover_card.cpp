/*
 * Paints an opaque card over the whole view: a phone outline with a title and a note stacked below
 * it. Sizes are shares of the shorter side, so the card keeps its proportions when the view is
 * turned. Everything is measured before the stack is placed, then drawn downwards while y moves
 * past each part.
 */
#include "platform/render/detail/cover_card.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/detail/painter.h"
#include "platform/render/sprite.h"

namespace platform {
namespace {

// In shares of the view's shorter side.
constexpr float kTitle = 0.085f;
constexpr float kNote = 0.05f;
constexpr float kPhoneHeight = 0.28f;
constexpr float kPhoneWidth = 0.15f;
constexpr float kPhoneLine = 0.014f;
constexpr float kGap = 0.06f;
constexpr SDL_Color kGround{0x1e, 0x22, 0x2c, 0xff};
constexpr SDL_Color kPhone{0xff, 0x8a, 0x3d, 0xff};
constexpr Color kNoteColour{0.78f, 0.8f, 0.85f, 1};

// Overwrites the painter's shared scratch buffers, so each box must go to Mesh before the next one
// is built.
void Box(Painter& painter, float x, float y, float w, float h, SDL_Color colour) {
  std::vector<SDL_Vertex>& corners = painter.vertices();
  corners.clear();
  for (const SDL_FPoint p : std::array<SDL_FPoint, 4>{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}})
    corners.push_back({p, colour, {0, 0}});
  painter.indices().assign({0, 1, 2, 0, 2, 3});
  painter.Mesh(nullptr, corners, painter.indices());
}

std::array<SDL_FPoint, 4> Quad(float x, float y, float w, float h) {
  return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

}  // namespace

void CoverCard::Draw(Painter& painter) {
  if (!shown()) return;
  const Vec2 view = painter.world_view().screen;
  const float side = std::min(view.x, view.y);
  Box(painter, 0, 0, view.x, view.y, kGround);

  const float title_px = std::round(side * kTitle), note_px = std::round(side * kNote);
  // Title and note each have their own raster, since one remembers a single text and look; sharing
  // it would redraw both every frame.
  const auto& title = title_raster_.Update(painter.fonts(), title_,
                                           {.font_size = 1, .pixels_per_unit = title_px, .bold = true});
  const auto& note = note_raster_.Update(painter.fonts(), note_,
                                         {.font_size = 1, .pixels_per_unit = note_px, .color = kNoteColour});
  // A missing picture counts as zero size, so the rest of the stack is still centred.
  const Vec2 title_size = title ? title->bounds_size() * title_px : Vec2{};
  const Vec2 note_size = note ? note->bounds_size() * note_px : Vec2{};
  const float phone_h = side * kPhoneHeight, phone_w = side * kPhoneWidth, line = side * kPhoneLine;
  const float gap = side * kGap;
  const float total = phone_h + gap + title_size.y + note_size.y;
  // With a side of 720 the phone takes 201.6 and the gap 43.2; with 110 of text in a view 1280
  // high, y starts at 463.
  float y = std::round((view.y - total) / 2);

  // The phone, upright: its outline and a button at its foot.
  const float x = std::round((view.x - phone_w) / 2);
  // The four strokes lie inside the phone's width and height, so the outline adds nothing to the
  // total.
  Box(painter, x, y, phone_w, line, kPhone);
  Box(painter, x, y + phone_h - line, phone_w, line, kPhone);
  Box(painter, x, y, line, phone_h, kPhone);
  Box(painter, x + phone_w - line, y, line, phone_h, kPhone);
  // The button is two strokes wide and one high, leaving one stroke of space above the bottom
  // edge.
  Box(painter, x + phone_w / 2 - line, y + phone_h - 3 * line, 2 * line, line, kPhone);
  y += phone_h + gap;

  if (title)
    painter.SpriteQuad(title, Quad(std::round((view.x - title_size.x) / 2), y, title_size.x, title_size.y),
                       Color::White());
  y += title_size.y;
  if (note)
    painter.SpriteQuad(note, Quad(std::round((view.x - note_size.x) / 2), y, note_size.x, note_size.y),
                       Color::White());
}

}  // namespace platform
