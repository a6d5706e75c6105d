/*
 * Copies a small frame with CopyFrame into several window pixel formats and compares every pixel
 * with what SDL_BlitSurface makes of the same frame. Both targets are surfaces laid over byte
 * buffers filled with 0xA5, so the test can also see whether the padding after each row was
 * touched. SDL's blit serves as the reference, which spares the test conversion rules of its own.
 */
#include "platform/render/frame_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Rgba {
  Uint8 r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// The colour a pixel of the surface shows, whatever its format.
Rgba PixelAt(const SDL_Surface& surface, int x, int y) {
  // Starts at zero because a 16-bit format fills only two of the four bytes.
  Uint32 value = 0;
  const auto* at =
      static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * surface.format->BytesPerPixel;
  std::memcpy(&value, at, surface.format->BytesPerPixel);
  // On a big-endian machine those two bytes land in the high half, and a shift of 8 * (4 - 2) = 16
  // brings them down.
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN) value >>= 8 * (4 - surface.format->BytesPerPixel);
  Rgba c;
  SDL_GetRGBA(value, surface.format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

class FrameCopy : public testing::TestWithParam<SDL_PixelFormatEnum> {};

// Every window format shows what SDL's own copy would show, rows of padding left as they were.
TEST_P(FrameCopy, ShowsWhatSdlsBlitShows) {
  // Each row takes 40 bytes. Four-byte formats use 28 of them and RGB565 uses 14, which leaves 12
  // or 26 bytes of padding to check.
  constexpr int kW = 7, kH = 3, kPaddedPitch = (kW + 3) * 4;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(frame, nullptr);
  // A surface with alpha blends by default, and the reference blit would then mix the frame with
  // the 0xA5 fill.
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Each channel follows its own formula so that swapped channels show, and all values stay
      // within 0 to 255 for this size.
      const Uint8 bytes[4] = {static_cast<Uint8>(37 * x + y), static_cast<Uint8>(90 + 11 * y),
                              static_cast<Uint8>(255 - 29 * x), static_cast<Uint8>(x * 40)};
      std::memcpy(static_cast<Uint8*>(frame->pixels) + y * frame->pitch + 4 * x, bytes, 4);
    }
  std::vector<Uint8> ours(kPaddedPitch * kH, 0xA5), sdls(kPaddedPitch * kH, 0xA5);
  // These surfaces borrow the vectors' memory: freeing them leaves the pixels alone, and the
  // vectors must live until then.
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormatFrom(ours.data(), kW, kH, 32, kPaddedPitch, GetParam());
  SDL_Surface* expected =
      SDL_CreateRGBSurfaceWithFormatFrom(sdls.data(), kW, kH, 32, kPaddedPitch, GetParam());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(expected, nullptr);

  ASSERT_TRUE(CopyFrame(frame, window)) << SDL_GetError();
  ASSERT_EQ(SDL_BlitSurface(frame, nullptr, expected, nullptr), 0) << SDL_GetError();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) EXPECT_EQ(PixelAt(*window, x, y), PixelAt(*expected, x, y)) << x << "," << y;
    const int row_end = y * kPaddedPitch + kW * window->format->BytesPerPixel;
    for (int i = row_end; i < (y + 1) * kPaddedPitch; ++i) EXPECT_EQ(ours[i], 0xA5) << "padding byte " << i;
  }
  SDL_FreeSurface(expected);
  SDL_FreeSurface(window);
  SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(WindowFormats, FrameCopy,
                         testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGB565),
                         [](const testing::TestParamInfo<SDL_PixelFormatEnum>& info) {
                           std::string name = SDL_GetPixelFormatName(info.param);
                           // Keeps what follows the last underscore, so SDL_PIXELFORMAT_RGB565
                           // becomes RGB565. Without an underscore, npos + 1 wraps to 0 and the
                           // whole name is kept.
                           return name.substr(name.rfind('_') + 1);
                         });

}  // namespace
}  // namespace platform
