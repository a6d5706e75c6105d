#include "platform/render/detail/raster/software_raster_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::raster {
namespace {

using C = RowValues::Channel;
constexpr double kOne = 65536;  // 1 in 16.16 fixed point

// How far a quad's fourth corner may stray from the plane through the other three and still be
// drawn in one pass: a fraction of a colour step, and of a texel.
constexpr double kColourFit = 0.5;
constexpr double kTexelFit = 0.01;

double Held(double v, double lo, double hi) {
  return v > lo ? std::min(v, hi) : lo;  // not a number gives lo
}

bool Convex(const std::array<Corner, 4>& c) {
  int turn = 0;
  for (int i = 0; i < 4; ++i) {
    const Corner &a = c[i], &b = c[(i + 1) % 4], &d = c[(i + 2) % 4];
    const double cross = (b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x);
    if (cross == 0 || !std::isfinite(cross)) return false;
    const int side = cross > 0 ? 1 : -1;
    if (turn != 0 && side != turn) return false;
    turn = side;
  }
  return true;
}

bool OnPlane(const Plane& plane, const Corner& c) {
  for (int i = 0; i < RowValues::kChannels; ++i) {
    const double fit = i >= C::kU ? kTexelFit : kColourFit;
    if (!(std::abs(plane.At(i, c.x, c.y) - c.values[i]) <= fit)) return false;
  }
  return true;
}

// The channels along the row of pixels [from, to): the values at the first and last pixel
// centre held to their ranges, so every pixel between stays in range too.
void RowValuesAt(const Plane& plane, const Paint& paint, int from, int to, double y, RowValues& out) {
  const double first = from + 0.5, last = to - 0.5;
  const auto ramp = [&](int c, double start, double end) {
    const auto a = static_cast<std::int64_t>(start), b = static_cast<std::int64_t>(end);
    out.at[c] = static_cast<std::int32_t>(a);
    out.step[c] = to - from > 1 ? static_cast<std::int32_t>((b - a) / (to - from - 1)) : 0;
  };
  if (!paint.uniform) {
    for (int c = C::kR; c <= C::kA; ++c)  // rounded: the filler drops the fraction
      ramp(c, Held(plane.At(c, first, y), 0, 255) * kOne + kOne / 2,
           Held(plane.At(c, last, y), 0, 255) * kOne + kOne / 2);
  }
  if (paint.texels) {
    const double limits[] = {paint.texels->width * kOne - 1, paint.texels->height * kOne - 1};
    for (int c = C::kU; c <= C::kV; ++c)
      ramp(c, Held(plane.At(c, first, y) * kOne, 0, limits[c - C::kU]),
           Held(plane.At(c, last, y) * kOne, 0, limits[c - C::kU]));
  }
}

}  // namespace

std::optional<Plane> PlaneThrough(const Corner& a, const Corner& b, const Corner& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
  const double area = ux * vy - vx * uy;
  if (area == 0 || !std::isfinite(area)) return std::nullopt;
  Plane plane{a.x, a.y, a.values, {}, {}};
  for (int i = 0; i < RowValues::kChannels; ++i) {
    const double du = b.values[i] - a.values[i], dv = c.values[i] - a.values[i];
    plane.dx[i] = (du * vy - dv * uy) / area;
    plane.dy[i] = (dv * ux - du * vx) / area;
  }
  return plane;
}

bool OnePiece(const std::array<Corner, 4>& corners, const Plane& plane) {
  return Convex(corners) && OnPlane(plane, corners[3]);
}

int FirstCentreFrom(double v, int lo, int hi) {
  const double pixel = std::ceil(v - 0.5);
  if (!(pixel > lo)) return lo;
  return pixel < hi ? static_cast<int>(pixel) : hi;
}

void FillShape(const RowTarget& target, std::span<const Corner> corners, const Plane& plane,
               const Paint& paint) {
  const RowFiller filler = ChooseRowFiller(paint);
  if (!filler) return;
  struct Edge {
    double y_top, y_bottom;  // covers rows whose centre is in [y_top, y_bottom)
    double x_at_top, x_per_y;
  };
  std::array<Edge, 4> edges;
  std::size_t edge_count = 0;
  double top = corners[0].y, bottom = corners[0].y;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Corner* a = &corners[i];
    const Corner* b = &corners[(i + 1) % corners.size()];
    top = std::min(top, a->y);
    bottom = std::max(bottom, a->y);
    if (a->y == b->y) continue;  // a level edge crosses no row centre
    // Worked out from the upper end, so shapes sharing the edge find the same crossings.
    if (b->y < a->y) std::swap(a, b);
    edges[edge_count++] = {a->y, b->y, a->x, (b->x - a->x) / (b->y - a->y)};
  }
  const SDL_Rect& clip = target.clip;
  const int end_row = FirstCentreFrom(bottom, clip.y, clip.y + clip.h);
  RowValues values;
  for (int row = FirstCentreFrom(top, clip.y, clip.y + clip.h); row < end_row; ++row) {
    const double centre = row + 0.5;
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (std::size_t i = 0; i < edge_count; ++i) {
      const Edge& e = edges[i];
      if (centre < e.y_top || centre >= e.y_bottom) continue;
      const double x = e.x_at_top + (centre - e.y_top) * e.x_per_y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    const int from = FirstCentreFrom(left, clip.x, clip.x + clip.w);
    const int to = FirstCentreFrom(right, clip.x, clip.x + clip.w);
    if (to <= from) continue;
    RowValuesAt(plane, paint, from, to, centre, values);
    filler(target.pixels + row * target.pitch + from, to - from, values, paint);
  }
}

}  // namespace platform::raster
