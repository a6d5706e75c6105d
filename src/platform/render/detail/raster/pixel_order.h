#pragma once
// The two byte orders the software rasterizer draws in, four bytes a pixel: red first (RGBA32:
// the headless frame, and every picture as it is loaded) and blue first (BGRA32: the windows of
// X11 and most other desktops, 24 or 32 bits deep), the fourth byte being alpha or unused. A
// frame is drawn in its window's own order, so nothing has to turn it round before it is shown;
// its pictures are read in the same order.
#include <SDL_pixels.h>

#include <cstdint>
#include <optional>

namespace platform::raster {

enum class PixelOrder { kRedFirst, kBlueFirst };

// None for a format of another size or layout (16 or 24 bits a pixel, ten-bit channels...).
std::optional<PixelOrder> PixelOrderOf(Uint32 format);
// The format pictures are read in for a target of that order, with their alpha.
Uint32 PictureFormat(PixelOrder order);
// The same colour in the other order: red and blue change places.
SDL_Color InOrder(SDL_Color colour, PixelOrder order);
// Copies `count` pixels, red and blue changing places, green and the fourth byte staying.
void SwapRedAndBlue(const std::uint32_t* from, std::uint32_t* to, int count);

}  // namespace platform::raster
