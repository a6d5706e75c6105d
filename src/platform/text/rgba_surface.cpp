/*
 * Makes and converts 32-bit RGBA surfaces and blends one over another pixel by pixel. Stretching
 * converts first, because SDL_SoftStretchLinear needs both surfaces in one format. DrawOver does
 * no conversion: it takes four bytes per pixel with alpha last.
 */
#include "platform/text/rgba_surface.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/log.h"

namespace platform {

SurfacePtr MakeRgbaSurface(int width, int height) {
  // SDL clears new surfaces, so the background starts fully transparent.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    LogNotice("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
              " text surface: " + SDL_GetError());
  }
  return surface;
}

SurfacePtr RgbaCopy(SDL_Surface& source) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_RGBA32, 0));
}

SurfacePtr StretchedRgbaCopy(SDL_Surface& source, int width, int height) {
  SurfacePtr converted = RgbaCopy(source);
  if (!converted) return nullptr;
  if (converted->w == width && converted->h == height) return converted;
  SurfacePtr stretched = MakeRgbaSurface(width, height);
  if (!stretched || SDL_SoftStretchLinear(converted.get(), nullptr, stretched.get(), nullptr) != 0)
    return nullptr;
  return stretched;
}

void DrawOver(const SDL_Surface& source, SDL_Surface& target, int x, int y) {
  // Bounds in source pixels: x = -3 skips the first three columns, and x = 8 on a target 10 wide
  // leaves columns 0 and 1. Without overlap the loops do not run.
  const int left = std::max(0, -x), top = std::max(0, -y);
  const int right = std::min(source.w, target.w - x), bottom = std::min(source.h, target.h - y);
  for (int sy = top; sy < bottom; ++sy) {
    const auto* from = static_cast<const std::uint8_t*>(source.pixels) + sy * source.pitch;
    auto* to = static_cast<std::uint8_t*>(target.pixels) + (sy + y) * target.pitch;
    for (int sx = left; sx < right; ++sx) {
      const std::uint8_t* s = from + sx * 4;
      std::uint8_t* d = to + (sx + x) * 4;
      const std::uint32_t sa = s[3], da = d[3];
      // Besides saving work, this keeps total above zero for the division below.
      if (sa == 0) continue;
      // Colours weighted by coverage: out = (s*sa + d*da*(1-sa)) / outA, all in 0..255 steps.
      const std::uint32_t source_weight = sa * 255, target_weight = da * (255 - sa);
      // With sa 128 over da 255 the weights are 32640 and 32385, so total is 65025 and the new
      // alpha 255.
      const std::uint32_t total = source_weight + target_weight;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>((s[c] * source_weight + d[c] * target_weight + total / 2) / total);
      d[3] = static_cast<std::uint8_t>((total + 127) / 255);
    }
  }
}

}  // namespace platform
