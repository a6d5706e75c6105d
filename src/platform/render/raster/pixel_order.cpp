/*
 * Sorts SDL's 32-bit formats by the order of their bytes in memory, and converts colours and
 * pixels between red first and blue first.
 */
#include "platform/render/detail/raster/pixel_order.h"

#include <SDL_endian.h>

#include <cstring>
#include <utility>

namespace platform::raster {
namespace {

// The mask of a pixel's k-th byte in memory.
constexpr Uint32 ByteMask(int k) {
  // Byte 0 is the lowest byte on a little-endian machine (0xFF) and the highest on a big-endian
  // one (0xFF000000).
  return SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFFu << (8 * k) : 0xFFu << (24 - 8 * k);
}

}  // namespace

// Green must be the second byte, and alpha the fourth or absent; other layouts return nothing.
std::optional<PixelOrder> PixelOrderOf(Uint32 format) {
  int bits = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4 ||
      !SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) || g != ByteMask(1) ||
      (a != 0 && a != ByteMask(3)))
    return std::nullopt;
  if (r == ByteMask(0) && b == ByteMask(2)) return PixelOrder::kRedFirst;
  if (b == ByteMask(0) && r == ByteMask(2)) return PixelOrder::kBlueFirst;
  return std::nullopt;
}

Uint32 PictureFormat(PixelOrder order) {
  return order == PixelOrder::kRedFirst ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32;
}

SDL_Color InOrder(SDL_Color colour, PixelOrder order) {
  return order == PixelOrder::kRedFirst ? colour : SDL_Color{colour.b, colour.g, colour.r, colour.a};
}

// Each pixel is copied out before it is written, so `from` and `to` may be the same array. Bytes
// 1, 2, 3, 4 become 3, 2, 1, 4.
void SwapRedAndBlue(const std::uint32_t* from, std::uint32_t* to, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &from[i], sizeof bytes);
    std::swap(bytes[0], bytes[2]);
    std::memcpy(&to[i], bytes, sizeof bytes);
  }
}

}  // namespace platform::raster
