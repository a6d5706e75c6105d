#pragma once
// The pixel work of the software rasterizer: one row's run of RGBA32 pixels filled with a flat
// colour, a colour that changes along the row, or a picture sampled nearest-neighbour and
// modulated by the colour, blended as SDL_BLENDMODE_BLEND does (an opaque source replaces).
#include <SDL_pixels.h>

#include <cstdint>

namespace platform::raster {

// A picture's RGBA32 pixels, rows `pitch` pixels apart.
struct Texels {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
};

// What a shape is painted with.
struct Paint {
  const Texels* texels = nullptr;  // null: flat colour
  bool uniform = true;             // one colour over the whole shape: `colour`
  SDL_Color colour{255, 255, 255, 255};
  bool rows_follow_picture = false;  // each screen row samples one picture row (no rotation)
};

// Values at a row's first pixel centre and their change per pixel to the right, in 16.16
// fixed point: colour channels 0..255, picture coordinates in texels. Every pixel of the row
// stays within the ranges, so nothing is checked per pixel.
struct RowValues {
  enum Channel { kR, kG, kB, kA, kU, kV, kChannels };
  std::int32_t at[kChannels];
  std::int32_t step[kChannels];
};

using RowFiller = void (*)(std::uint32_t* out, int count, const RowValues& values, const Paint& paint);

// A colour as the rows write it: its bytes in the target's order, the fourth full.
std::uint32_t PackedColour(SDL_Color colour);
// A packed colour laid over `under` at `alpha`, as every blended row lays it (255 replaces).
std::uint32_t Blend(std::uint32_t under, std::uint32_t colour, unsigned alpha);

// The filler for a shape with this paint, or null when the shape leaves no mark.
RowFiller ChooseRowFiller(const Paint& paint);

}  // namespace platform::raster
