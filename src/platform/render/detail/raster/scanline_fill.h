#pragma once
// Covers a simple polygon (either winding, concave allowed) row by row: every pixel whose
// centre lies inside it, by the even-odd rule, lands in exactly one span. SDL's software
// renderer tests every pixel of each triangle's bounding box, which for the long thin
// triangles of a track outline is many times the polygon's area; spans touch only what is
// covered.
#include <SDL_rect.h>

#include <span>
#include <vector>

namespace platform {

class ScanlineFill {
 public:
  // Replaces spans() with the outline's inside within [0, width) x [0, height) in pixels.
  // An outline with a point that is not a number covers nothing.
  void Cover(std::span<const SDL_FPoint> outline, int width, int height);
  // One pixel high each, top row first.
  const std::vector<SDL_FRect>& spans() const { return spans_; }

 private:
  struct Edge {
    float y_top, y_bottom;  // covers rows whose centre is in [y_top, y_bottom)
    float x_at_top, x_per_y;
  };
  // Scratch kept from polygon to polygon, so filling allocates nothing once warmed up.
  std::vector<Edge> edges_;
  std::vector<int> active_;
  std::vector<float> crossings_;
  std::vector<SDL_FRect> spans_;
};

}  // namespace platform
