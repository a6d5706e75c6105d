// The engine's services seen together: the sandbox scene drawn headless to a PNG.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/game_app.h"
#include "support/platform/scratch_dir.h"

namespace {

std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  // The pitch is a row's length in bytes and may include padding, so a quarter of it, not the
  // width, steps down one row. This holds only for surfaces with four bytes a pixel.
  return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

}  // namespace

TEST(Sandbox, RendersItsSpritesPolygonAndTextHeadless) {
  const test_support::ScratchDir dir;
  const auto png = dir.path() / "sandbox.png";
  drift_app::Options options;
  options.headless = true;
  options.scene = "sandbox";
  options.seconds = 0.5;
  options.screenshot = png.string();
  ASSERT_EQ(drift_app::RunGame(options, "drift"), 0);

  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order whatever format the PNG loads as; the shifts below count on red
  // being the lowest byte, as on a little-endian machine.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made its own surface, so the loaded one can go.
  SDL_FreeSurface(loaded);
  ASSERT_EQ(image->w, 720);
  ASSERT_EQ(image->h, 1280);

  // The background, the road polygon, the red car, the white title and the orange button
  // each leave their own colour.
  std::set<std::uint32_t> colours;
  int reddish = 0, dark_road = 0, white = 0, orange = 0;
  // Every fourth pixel each way gives 180 x 320 = 57600 samples; the minimums below count samples,
  // not pixels.
  for (int y = 0; y < image->h; y += 4)
    for (int x = 0; x < image->w; x += 4) {
      const std::uint32_t p = PixelAt(image, x, y);
      colours.insert(p);
      const int r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
      reddish += r > 180 && g < 90 && b < 90;
      // Within 5 of each channel: red 0x3b (59) passes from 54 to 64.
      dark_road += std::abs(r - 0x3b) < 6 && std::abs(g - 0x41) < 6 && std::abs(b - 0x50) < 6;
      white += r > 240 && g > 240 && b > 240;
      orange += r > 230 && g > 150 && g < 200 && b < 110;
    }
  SDL_FreeSurface(image);
  EXPECT_GT(colours.size(), 50u);
  EXPECT_GT(dark_road, 2000);
  EXPECT_GT(reddish, 20);
  EXPECT_GT(white, 100);
  EXPECT_GT(orange, 500);
}

TEST(Sandbox, BrokenContentExitsWithTwo) {
  drift_app::Options options;
  options.headless = true;
  options.scene = "no_such_scene";
  options.seconds = 0.1;
  EXPECT_EQ(drift_app::RunGame(options, "drift"), 2);
}
