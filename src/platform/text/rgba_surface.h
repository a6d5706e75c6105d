#pragma once
// 32-bit RGBA surfaces for text: ownership, conversion, stretching and straight-alpha drawing.
#include <SDL_surface.h>

#include <memory>

namespace platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent SDL_PIXELFORMAT_RGBA32 surface, or null (with a notice) when it cannot be made.
SurfacePtr MakeRgbaSurface(int width, int height);
// A copy of `source` in SDL_PIXELFORMAT_RGBA32, or null when SDL cannot convert it.
SurfacePtr RgbaCopy(SDL_Surface& source);
// The same, stretched (bilinear) to the given size.
SurfacePtr StretchedRgbaCopy(SDL_Surface& source, int width, int height);
// Draws `source` over `target` (both RGBA32) at (x, y), clipped. Unlike SDL's blend this keeps
// the colour of half-covered pixels on a transparent target, so glyph edges get no dark fringe.
void DrawOver(const SDL_Surface& source, SDL_Surface& target, int x, int y);

}  // namespace platform
