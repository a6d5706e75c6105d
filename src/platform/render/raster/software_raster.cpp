/*
 * Draws triangles, quads and spans into an SDL surface on the processor. SetRegion chooses where
 * drawing lands, and each draw locks the surface for its own length through Pixels. Clear writes
 * nothing at once: it starts gathering flat rows, which Spans keeps adding to. Triangles and Quad
 * call Finish first, so the gathered rows reach the surface before anything is drawn over them.
 * The last gathered rows also need a Finish before the surface is read.
 */
#include "platform/render/detail/raster/software_raster.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/detail/raster/software_raster_rows.h"
#include "platform/render/detail/raster/software_raster_shapes.h"

namespace platform {
namespace {

using raster::Corner;
using raster::FirstCentreFrom;
using raster::InOrder;
using raster::Paint;
using raster::PixelOrder;
using raster::Plane;
using raster::RowTarget;
using raster::RowValues;
using raster::Texels;
using C = RowValues::Channel;

// The widest and tallest surface whose texels 16.16 fixed point can address.
constexpr int kMaxSide = 32767;
// Picture rows drifting less than this many texels per screen pixel count as level.
constexpr double kLevel = 1e-6;

bool Finite(const SDL_Vertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y);
}

bool Same(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Rectangles that do not meet give a width or height of 0, never a negative one: x from 0 to 10
// against x from 20 to 25 gives a width of 0.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return {x, y, std::max(0, right - x), std::max(0, bottom - y)};
}

// A surface's pixels for the length of one draw, locked when SDL keeps them encoded; unusable
// when `format_fits` says its format is not the one wanted.
class Pixels {
 public:
  // Each early return leaves the texels unset, which is what usable() tests, so callers need only
  // that one check.
  Pixels(SDL_Surface* surface, bool format_fits) : surface_(surface) {
    if (!surface || !format_fits || surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide ||
        surface->h > kMaxSide)
      return;
    if (SDL_MUSTLOCK(surface)) {
      if (SDL_LockSurface(surface) != 0) return;
      locked_ = true;
    }
    // SDL's pitch is in bytes; dividing by 4 makes it a count of 32-bit pixels.
    texels_ = {static_cast<const std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
               surface->h};
  }
  ~Pixels() {
    if (locked_) SDL_UnlockSurface(surface_);
  }
  // A copy would unlock the surface a second time.
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  // False when the surface is missing, empty, too large or of another format.
  bool usable() const { return texels_.pixels != nullptr; }
  const Texels* texels() const { return usable() ? &texels_ : nullptr; }
  // Call only when usable(), as the surface pointer may be null otherwise.
  RowTarget rows(const SDL_Rect& clip) const {
    return {static_cast<std::uint32_t*>(surface_->pixels), texels_.pitch, clip};
  }

 private:
  SDL_Surface* surface_;
  bool locked_ = false;
  Texels texels_;
};

template <std::size_t N>
Paint PaintFor(const Texels* texels, const std::array<const SDL_Vertex*, N>& vertices, const Plane& plane,
               PixelOrder order) {
  Paint paint;
  paint.texels = texels;
  paint.colour = InOrder(vertices[0]->color, order);
  paint.uniform = std::all_of(vertices.begin(), vertices.end(),
                              [&](const SDL_Vertex* v) { return Same(v->color, paint.colour); });
  // True when the picture's v hardly changes along a screen row, as for an unrotated sprite, so
  // that one picture row serves the whole screen row.
  paint.rows_follow_picture = texels && std::abs(plane.dx[C::kV]) < kLevel;
  return paint;
}

// Turns vertices into filled shapes on one target with one picture (or none).
class Shapes {
 public:
  Shapes(const RowTarget& target, const Texels* texels, SDL_Point origin, PixelOrder order)
      : target_(target), texels_(texels), origin_(origin), order_(order) {}

  void Triangle(const std::array<const SDL_Vertex*, 3>& v) const {
    if (!Finite(*v[0]) || !Finite(*v[1]) || !Finite(*v[2])) return;
    const std::array<Corner, 3> corners{At(*v[0]), At(*v[1]), At(*v[2])};
    if (const auto plane = raster::PlaneThrough(corners[0], corners[1], corners[2]))
      raster::FillShape(target_, corners, *plane, PaintFor(texels_, v, *plane, order_));
  }

  // Fills all four corners in one go when the plane through the first three also suits the fourth.
  // Otherwise it falls back to two triangles split along v[0] to v[2]. Triangle checks its own
  // corners, so a quad with a non-finite v[3] still draws its first half.
  void Quad(const std::array<const SDL_Vertex*, 4>& v) const {
    if (std::all_of(v.begin(), v.end(), [](const SDL_Vertex* p) { return Finite(*p); })) {
      const std::array<Corner, 4> corners{At(*v[0]), At(*v[1]), At(*v[2]), At(*v[3])};
      const auto plane = raster::PlaneThrough(corners[0], corners[1], corners[2]);
      if (plane && raster::OnePiece(corners, *plane)) {
        raster::FillShape(target_, corners, *plane, PaintFor(texels_, v, *plane, order_));
        return;
      }
    }
    Triangle({v[0], v[1], v[2]});
    Triangle({v[0], v[2], v[3]});
  }

 private:
  // Moves a vertex from viewport to surface coordinates, puts its colour in the target's byte
  // order and scales texture coordinates to texels: 0.5 across a picture 64 wide becomes 32.
  Corner At(const SDL_Vertex& v) const {
    const double w = texels_ ? texels_->width : 0, h = texels_ ? texels_->height : 0;
    const SDL_Color c = InOrder(v.color, order_);
    return {v.position.x + static_cast<double>(origin_.x),
            v.position.y + static_cast<double>(origin_.y),
            {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b),
             static_cast<double>(c.a), v.tex_coord.x * w, v.tex_coord.y * h}};
  }

  RowTarget target_;
  const Texels* texels_;
  SDL_Point origin_;
  PixelOrder order_;
};

}  // namespace

// A missing target or one of an unsupported format leaves target_ null, and later drawing calls
// then do nothing.
SoftwareRaster::SoftwareRaster(SDL_Surface* target) : target_(target) {
  const auto order = target ? raster::PixelOrderOf(target->format->format) : std::nullopt;
  if (!order) {
    target_ = nullptr;
    return;
  }
  order_ = *order;
  clip_ = {0, 0, target_->w, target_->h};
}

// Pictures must come in this format, which shares the target's byte order; PictureFits turns away
// others and their draw is skipped.
Uint32 SoftwareRaster::picture_format() const {
  return raster::PictureFormat(order_);
}

void SoftwareRaster::SetRegion(const SDL_Rect& viewport, const SDL_Rect* clip) {
  SDL_Rect region = target_ ? Intersect(viewport, {0, 0, target_->w, target_->h}) : SDL_Rect{0, 0, 0, 0};
  // The clip is relative to the viewport: x 5 in a viewport at x 100 means surface column 105.
  if (clip) region = Intersect(region, {clip->x + viewport.x, clip->y + viewport.y, clip->w, clip->h});
  // What is gathered belongs to the region it was gathered in.
  if (flat_.active() && !SDL_RectEquals(&region, &clip_)) Finish();
  // The origin keeps the viewport's own corner even where the region was cut at the surface's
  // edge, so shapes partly outside do not shift.
  origin_ = {viewport.x, viewport.y};
  clip_ = region;
}

void SoftwareRaster::Clear(SDL_Color colour) {
  Finish();
  // The flat rows start out opaque, whatever alpha was asked for.
  colour.a = 255;
  if (target_) flat_.Start(clip_, InOrder(colour, order_));
}

void SoftwareRaster::Finish() {
  if (!flat_.active()) return;
  const Pixels target(target_, true);
  if (target.usable()) flat_.Write(target.rows(clip_));
  // An empty area ends the gathering, even when the surface could not be locked and the rows were
  // not written.
  flat_.Start({0, 0, 0, 0}, {});
}

void SoftwareRaster::Triangles(SDL_Surface* picture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) {
  Finish();
  const Pixels target(target_, true), texels(picture, PictureFits(picture));
  // No picture means plain coloured shapes, but a picture that cannot be used cancels the whole
  // draw.
  if (!target.usable() || (picture && !texels.usable())) return;
  const Shapes shapes(target.rows(clip_), texels.texels(), origin_, order_);
  const auto vertex = [&](std::size_t i) -> const SDL_Vertex* {
    // An index outside the vertices gives null, and the triangle that uses it is skipped.
    const int index = indices[i];
    return index >= 0 && static_cast<std::size_t>(index) < vertices.size() ? &vertices[index] : nullptr;
  };
  for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const SDL_Vertex *a = vertex(i), *b = vertex(i + 1), *c = vertex(i + 2);
    if (!a || !b || !c) continue;
    // Sprites and particles come as two triangles sharing the diagonal a-c.
    const bool quad =
        i + 6 <= indices.size() && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2];
    if (const SDL_Vertex* d = quad ? vertex(i + 5) : nullptr) {
      shapes.Quad({a, b, c, d});
      // The quad used up six indices; the loop adds the other three.
      i += 3;
    } else {
      shapes.Triangle({a, b, c});
    }
  }
}

void SoftwareRaster::Quad(SDL_Surface* picture, const std::array<SDL_Vertex, 4>& corners) {
  Finish();
  const Pixels target(target_, true), texels(picture, PictureFits(picture));
  if (!target.usable() || (picture && !texels.usable())) return;
  Shapes(target.rows(clip_), texels.texels(), origin_, order_)
      .Quad({&corners[0], &corners[1], &corners[2], &corners[3]});
}

// Does not call Finish, unlike the other draws: while rows are being gathered, spans are painted
// into them, and otherwise straight onto the surface.
void SoftwareRaster::Spans(std::span<const SDL_FRect> spans, SDL_Color colour) {
  const Pixels target(target_, true);
  Paint paint;
  paint.colour = InOrder(colour, order_);
  const raster::RowFiller filler = raster::ChooseRowFiller(paint);
  if (!target.usable() || !filler) return;
  const RowValues none{};
  const RowTarget rows = target.rows(clip_);
  const SDL_Rect& clip = clip_;
  for (const SDL_FRect& s : spans) {
    const double x = s.x + static_cast<double>(origin_.x), y = s.y + static_cast<double>(origin_.y);
    // A pixel belongs to a span when its centre does: from 2.3 with width 3 covers pixels 2, 3 and
    // 4. Spans that touch therefore neither overlap nor leave a gap. The bounds keep the range
    // inside the region, as FlatRows::Paint requires.
    const int from = FirstCentreFrom(x, clip.x, clip.x + clip.w);
    const int to = FirstCentreFrom(x + s.w, clip.x, clip.x + clip.w);
    const int end_row = FirstCentreFrom(y + s.h, clip.y, clip.y + clip.h);
    for (int row = FirstCentreFrom(y, clip.y, clip.y + clip.h); row < end_row && from < to; ++row)
      if (flat_.active())
        flat_.Paint(row, from, to, paint.colour);
      else
        filler(rows.pixels + row * rows.pitch + from, to - from, none, paint);
  }
}

// Null does not fit either, so drawing without a picture ends up with null texels.
bool SoftwareRaster::PictureFits(const SDL_Surface* picture) const {
  return picture && picture->format->format == picture_format();
}

}  // namespace platform
