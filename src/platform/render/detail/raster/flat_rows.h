#pragma once
// Rows of flat colour not written yet: a frame's background and the flat fills laid over it
// (the road, its lines and its shadow), kept as runs of one colour along each row. Each pixel is
// then written once however many fills cover it, a fill hidden by a later opaque one costs no
// pixels at all, and a translucent fill over a run of one colour is blended once for the run,
// with the very arithmetic a blended row uses, so the picture is the same to the bit.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "platform/render/detail/raster/software_raster_shapes.h"

namespace platform::raster {

class FlatRows {
 public:
  // Every row of `area` (surface pixels) becomes one run of an opaque colour.
  void Start(const SDL_Rect& area, SDL_Color colour);
  bool active() const { return active_; }
  const SDL_Rect& area() const { return area_; }
  // Lays a colour over pixels [from, to) of a row of the area, blended by its alpha.
  void Paint(int row, int from, int to, SDL_Color colour);
  // Writes every run into the target's rows, and holds nothing more.
  void Write(const RowTarget& target);

 private:
  struct Run {
    int end;  // one past its last pixel; it starts where the one before ends
    std::uint32_t colour;
  };
  // Runs of the same colour side by side become one, around runs [first, last] of a row.
  static void Merge(std::vector<Run>& runs, std::size_t first, std::size_t last);

  std::vector<std::vector<Run>> rows_;  // kept from frame to frame with their room
  SDL_Rect area_{0, 0, 0, 0};
  bool active_ = false;
};

}  // namespace platform::raster
