#pragma once
// The geometry of the software rasterizer: convex shapes of three or four corners, with their
// colours and picture coordinates on one plane, walked row by row over the pixel centres
// inside them (a centre on a left or top edge is inside, on a right or bottom edge outside).
#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/detail/raster/software_raster_rows.h"

namespace platform::raster {

struct Corner {
  double x, y;                                      // surface pixels
  std::array<double, RowValues::kChannels> values;  // colour channels 0..255, picture coordinates in texels
};

// Values across the surface on the plane through three corners.
struct Plane {
  double x0, y0;
  std::array<double, RowValues::kChannels> at, dx, dy;

  double At(int c, double x, double y) const { return at[c] + dx[c] * (x - x0) + dy[c] * (y - y0); }
};

// None when the corners lie on one line (or so far apart that the area overflows).
std::optional<Plane> PlaneThrough(const Corner& a, const Corner& b, const Corner& c);
// Whether four corners in order make a convex shape whose values all lie on `plane`, so it
// can be filled in one pass rather than as two triangles.
bool OnePiece(const std::array<Corner, 4>& corners, const Plane& plane);

// The rows of an RGBA32 surface and the part of it that may be written.
struct RowTarget {
  std::uint32_t* pixels;
  int pitch;  // in pixels
  SDL_Rect clip;
};

// The first pixel whose centre is at or after `v`, held within [lo, hi]; not a number gives lo.
int FirstCentreFrom(double v, int lo, int hi);

// Fills a convex shape of up to four corners whose values lie on `plane`.
void FillShape(const RowTarget& target, std::span<const Corner> corners, const Plane& plane,
               const Paint& paint);

}  // namespace platform::raster
