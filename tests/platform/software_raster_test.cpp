/*
 * Draws small scenes with SoftwareRaster and compares the pixels with answers reached another way:
 * an even-odd test for coverage, SDL's blend formula in floating point for colours, and a second
 * drawing route for whole frames. Most targets sit in a block of guard pixels that reveals writes
 * past an edge. Tests that begin a frame with Clear call Finish before reading pixels; the others
 * draw without Clear and read straight away.
 */
#include "platform/render/detail/raster/software_raster.h"

#include <SDL_surface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

// Channels are ints so that expected values can be worked out without wrapping at 255. Comparison
// is exact and includes alpha.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// GoogleTest prints colours through this when a comparison fails.
std::ostream& operator<<(std::ostream& out, Rgba c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr std::uint32_t kGuard = 0x5A5A5A5A;

// The casts keep the low eight bits, so each channel must already be in 0 to 255.
SDL_Color ToSdl(Rgba c) {
  return {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), static_cast<Uint8>(c.a)};
}

// The defaults suit flat shapes. Picture coordinates are fractions of the picture, with (1, 1) at
// its bottom-right corner.
SDL_Vertex V(float x, float y, SDL_Color colour = kWhite, float u = 0, float v = 0) {
  return {{x, y}, colour, {u, v}};
}

// An RGBA32 surface inside a larger block of guard pixels, so a write past any of its edges shows.
class GuardedSurface {
 public:
  GuardedSurface(int w, int h, Rgba fill = kBlack)
      : w_(w), h_(h), block_(static_cast<std::size_t>((w + 2 * kMargin) * (h + 2 * kMargin)), kGuard) {
    // The surface borrows its pixels from the block, and its pitch is the width of the whole
    // block, so stepping down a row skips both margins. For a 12x12 surface the block is 20x20,
    // the pitch is 80 bytes and the first pixel is word 84.
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(&block_[Index(0, 0)], w, h, 32, (w + 2 * kMargin) * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
    Fill(fill);
  }
  // SDL frees just the surface here, as the pixels were handed to it; they go with block_.
  ~GuardedSurface() { SDL_FreeSurface(surface_); }
  // A copy would free the same surface twice, and its surface would still point into the first
  // object's block.
  GuardedSurface(const GuardedSurface&) = delete;
  GuardedSurface& operator=(const GuardedSurface&) = delete;

  SDL_Surface* get() const { return surface_; }
  void Fill(Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Set(x, y, c);
  }
  void Set(int x, int y, Rgba c) {
    // RGBA32 is defined by the order of bytes in memory, so writing byte by byte is right on
    // either endianness.
    auto* p = reinterpret_cast<std::uint8_t*>(&block_[Index(x, y)]);
    p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b), p[3] = static_cast<std::uint8_t>(c.a);
  }
  Rgba At(int x, int y) const {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&block_[Index(x, y)]);
    return {p[0], p[1], p[2], p[3]};
  }
  // Given the background, this counts the painted pixels. Given the colour of one pixel, a result
  // of 0 proves that the whole surface is uniform.
  int CountNot(Rgba background) const {
    int count = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) count += At(x, y) == background ? 0 : 1;
    return count;
  }
  bool GuardsUntouched() const {
    // Starts at -kMargin, so the walk covers the whole block; pixels of the surface itself are
    // passed over, since drawing may change them.
    for (int y = -kMargin; y < h_ + kMargin; ++y)
      for (int x = -kMargin; x < w_ + kMargin; ++x) {
        const bool inside = x >= 0 && x < w_ && y >= 0 && y < h_;
        if (!inside && block_[Index(x, y)] != kGuard) return false;
      }
    return true;
  }

 private:
  static constexpr int kMargin = 4;
  // Accepts coordinates from -kMargin up to the far margin: (-4, -4) is word 0. It reads w_, which
  // is why w_ is declared, and so initialised, before block_ and surface_.
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>((y + kMargin) * (w_ + 2 * kMargin) + x + kMargin);
  }

  int w_, h_;
  std::vector<std::uint32_t> block_;
  SDL_Surface* surface_;
};

// A picture drawn from a grid of letters, one texel each.
SDL_Surface* Picture(const std::vector<std::string>& rows, const std::map<char, Rgba>& palette) {
  // The first row sets the width, so the other rows must be at least as long. The caller owns the
  // returned surface.
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A letter missing from the palette throws here, so a typing slip in a grid does not pass as
      // a colour.
      const Rgba c = palette.at(rows[y][x]);
      // SDL may pad rows, so rows are stepped by the pitch and not by w * 4.
      auto* p = static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b), p[3] = static_cast<std::uint8_t>(c.a);
    }
  return picture;
}

// Frees the picture when the scope ends. The surface may be null, which SDL_FreeSurface accepts
// and flat drawing uses. It must not be copied, as both copies would free the same surface.
struct PictureOwner {
  SDL_Surface* surface;
  ~PictureOwner() { SDL_FreeSurface(surface); }
};

// ---------------------------------------------------------------------------------------
// Coverage: shapes made of triangles sharing edges, drawn half transparent, must blend every
// pixel whose centre is inside exactly once. Shared edges run through pixel centres.

struct CoverageCase {
  const char* name;
  std::vector<SDL_FPoint> points;
  // Three to a triangle. Points used by two triangles are named twice, so that the shared edge has
  // exactly the same ends in both.
  std::vector<int> indices;
  std::vector<SDL_FPoint> outline = {};  // of the whole shape, when the points alone are not
  bool textured = false;
};

// 0: outside, 1: inside, -1: the centre lies on the outline, where either is fine.
int Where(const std::vector<SDL_FPoint>& outline, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const SDL_FPoint a = outline[i], b = outline[j];
    const float dx = b.x - a.x, dy = b.y - a.y;
    // How far along the edge the nearest point lies, held to 0 to 1 so that it stays between the
    // corners. Neighbouring outline points must differ, or the length below the line is zero.
    const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    // In the fan the corner (10.5, 10.5) is the centre of pixel (10, 10), so this returns -1
    // there: which side owns such a centre is left to the raster's edge rule.
    if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) < 1e-4f) return -1;
    if ((a.y <= y) != (b.y <= y) && x < a.x + (y - a.y) * dx / dy) inside = !inside;
  }
  return inside ? 1 : 0;
}

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const CoverageCase& c, std::ostream* out) {
  *out << c.name;
}

class RasterCoverage : public testing::TestWithParam<CoverageCase> {};

// The red channel tells how often a pixel was blended. White at alpha 128 over black gives 128 the
// first time and 128 + 128 * 127 / 255, about 192, the second. A hole on a shared edge reads 0, an
// overlap 192.
TEST_P(RasterCoverage, BlendsEachPixelInsideExactlyOnce) {
  const CoverageCase& c = GetParam();
  constexpr int kSize = 12;
  GuardedSurface target(kSize, kSize);
  // A single white texel leaves the vertex colour as it is, so textured shapes must give the same
  // red values as flat ones.
  PictureOwner white{Picture({"W"}, {{'W', {255, 255, 255, 255}}})};
  std::vector<SDL_Vertex> vertices;
  for (const SDL_FPoint p : c.points) vertices.push_back(V(p.x, p.y, {255, 255, 255, 128}, 0.5f, 0.5f));
  SoftwareRaster(target.get()).Triangles(c.textured ? white.surface : nullptr, vertices, c.indices);

  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int r = target.At(x, y).r;
      // One step either way is allowed for integer rounding; anything else becomes -1 and fails by
      // itself.
      const int times = r == 0 ? 0 : (std::abs(r - 128) <= 1 ? 1 : (std::abs(r - 192) <= 1 ? 2 : -1));
      // Without a separate outline the points themselves, taken in order, go round the shape. A
      // fan's hub or a strip's zigzag order would not, so those cases list their outline.
      const int where = Where(c.outline.empty() ? c.points : c.outline, x + 0.5f, y + 0.5f);
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y << " red " << r);
      ASSERT_NE(times, -1) << "blended an unexpected way";
      ASSERT_LE(times, 1) << "blended twice";
      // Centres on the outline may be drawn or not, but the check above still forbids blending
      // them twice.
      if (where != -1) {
        ASSERT_EQ(times, where);
      }
    }
  EXPECT_TRUE(target.GuardsUntouched());
}

// Inner edges are placed on pixel centres on purpose. The diagonal of the first quad runs from
// (1.5, 1.5) to (10.5, 10.5), through the centres of pixels (1, 1) to (10, 10): if both triangles
// claimed them they would blend twice, and if neither did there would be a line of holes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterCoverage,
    testing::Values(
        CoverageCase{"QuadCutOnADiagonal",
                     {{1.5f, 1.5f}, {10.7f, 1.2f}, {10.5f, 10.5f}, {1.1f, 10.8f}},
                     {0, 1, 2, 2, 3, 0}},
        // Spokes from a pixel centre, upright and level ones through centres; the fan goes
        // through the quad path two triangles at a time.
        CoverageCase{"FanRoundACentre",
                     {{6.5f, 6.5f},
                      {6.5f, 0.7f},
                      {10.6f, 2.4f},
                      {11.3f, 6.5f},
                      {10.5f, 10.5f},
                      {6.5f, 11.4f},
                      {2.2f, 10.8f},
                      {0.8f, 6.5f},
                      {2.5f, 2.5f}},
                     {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7, 0, 7, 8, 0, 8, 1},
                     {{6.5f, 0.7f},
                      {10.6f, 2.4f},
                      {11.3f, 6.5f},
                      {10.5f, 10.5f},
                      {6.5f, 11.4f},
                      {2.2f, 10.8f},
                      {0.8f, 6.5f},
                      {2.5f, 2.5f}}},
        // A trail's ribbon: long thin triangles in a strip.
        CoverageCase{"StripOfSlivers",
                     {{0.3f, 1.2f}, {0.3f, 3.1f}, {6.5f, 4.5f}, {5.9f, 6.8f}, {11.7f, 9.4f}, {11.2f, 11.6f}},
                     {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4},
                     {{0.3f, 1.2f}, {6.5f, 4.5f}, {11.7f, 9.4f}, {11.2f, 11.6f}, {5.9f, 6.8f}, {0.3f, 3.1f}}},
        // Sprites side by side go through the one-pass quad path.
        CoverageCase{
            "QuadsSharingAnEdge",
            {{1.3f, 1.3f}, {6.5f, 1.3f}, {6.5f, 10.7f}, {1.3f, 10.7f}, {10.8f, 1.3f}, {10.8f, 10.7f}},
            {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2},
            {{1.3f, 1.3f}, {10.8f, 1.3f}, {10.8f, 10.7f}, {1.3f, 10.7f}},
            true},
        // A quad notched at its first corner is no single shape: rows cross it twice.
        CoverageCase{
            "NotchedQuad", {{6.2f, 5.1f}, {10.8f, 1.2f}, {6.1f, 10.8f}, {1.3f, 1.3f}}, {0, 1, 2, 0, 2, 3}},
        CoverageCase{"TexturedTrianglesOnADiagonal",
                     {{1.5f, 1.5f}, {10.7f, 1.2f}, {10.5f, 10.5f}, {1.1f, 10.8f}},
                     {0, 1, 2, 2, 3, 0},
                     {},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Pictures: corner 0 shows the picture's top-left, sampled nearest-neighbour, by every route.

const std::map<char, Rgba> kQuarters{{'R', {255, 0, 0, 255}},
                                     {'G', {0, 255, 0, 255}},
                                     {'B', {0, 0, 255, 255}},
                                     {'Y', {255, 255, 0, 255}},
                                     {'.', kBlack}};

struct OrientationCase {
  const char* name;
  // The order follows the picture and not the surface, so listing the same four places from
  // another start turns the picture, and listing them the other way round mirrors it.
  std::array<SDL_FPoint, 4> corners;  // of the picture's top-left, top-right, bottom-right, bottom-left
  // Letters are looked up in kQuarters; a dot is a pixel left black.
  std::vector<std::string> expected;  // the 8x8 surface
};

void PrintTo(const OrientationCase& c, std::ostream* out) {
  *out << c.name;
}

class RasterOrientation : public testing::TestWithParam<OrientationCase> {};

// A 2x2 picture over 8x8 pixels makes each texel a 4x4 block. In the quarter turn corner 0 sits at
// (8, 0), so the red block must appear at the top right, with green below it.
TEST_P(RasterOrientation, CornerZeroShowsThePictureTopLeft) {
  const OrientationCase& c = GetParam();
  PictureOwner picture{Picture({"RG", "YB"}, kQuarters)};
  // Picture coordinates in the same corner order as the cases, so index i pairs them up.
  constexpr std::array<SDL_FPoint, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  std::array<SDL_Vertex, 4> quad;
  for (int i = 0; i < 4; ++i) quad[i] = V(c.corners[i].x, c.corners[i].y, kWhite, kUv[i].x, kUv[i].y);
  struct Route {
    const char* name;
    std::vector<int> indices;  // empty: Quad
  };
  // The same quad by three routes. The two index lists cut it along the same diagonal but begin
  // the second triangle at a different corner, and the pixels must be equal for all of them.
  for (const Route& route : {Route{"quad", {}}, Route{"quad as triangles", {0, 1, 2, 0, 2, 3}},
                             Route{"separate triangles", {0, 1, 2, 2, 3, 0}}}) {
    SCOPED_TRACE(route.name);
    // A new target for each route, so pixels left by one cannot hide what the next fails to draw.
    GuardedSurface target(8, 8);
    SoftwareRaster raster(target.get());
    if (route.indices.empty())
      raster.Quad(picture.surface, quad);
    else
      raster.Triangles(picture.surface, quad, route.indices);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(target.At(x, y), kQuarters.at(c.expected[y][x])) << "pixel " << x << ", " << y;
  }
}

// In the one-to-one case the centre of pixel (3, 2) falls at a quarter of the picture's width and
// height, the middle of the first texel, so nearest sampling has no tie to settle.
INSTANTIATE_TEST_SUITE_P(
    Turns, RasterOrientation,
    testing::Values(OrientationCase{"Upright",
                                    {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}},
                                    {"RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "YYYYBBBB", "YYYYBBBB",
                                     "YYYYBBBB", "YYYYBBBB"}},
                    OrientationCase{"QuarterTurnClockwise",
                                    {{{8, 0}, {8, 8}, {0, 8}, {0, 0}}},
                                    {"YYYYRRRR", "YYYYRRRR", "YYYYRRRR", "YYYYRRRR", "BBBBGGGG", "BBBBGGGG",
                                     "BBBBGGGG", "BBBBGGGG"}},
                    OrientationCase{"Mirrored",
                                    {{{8, 0}, {0, 0}, {0, 8}, {8, 8}}},
                                    {"GGGGRRRR", "GGGGRRRR", "GGGGRRRR", "GGGGRRRR", "BBBBYYYY", "BBBBYYYY",
                                     "BBBBYYYY", "BBBBYYYY"}},
                    OrientationCase{"HalfTurn",
                                    {{{8, 8}, {0, 8}, {0, 0}, {8, 0}}},
                                    {"BBBBYYYY", "BBBBYYYY", "BBBBYYYY", "BBBBYYYY", "GGGGRRRR", "GGGGRRRR",
                                     "GGGGRRRR", "GGGGRRRR"}},
                    // Text pictures are placed on whole pixels: each texel lands on one pixel.
                    OrientationCase{"OneToOneOnWholePixels",
                                    {{{3, 2}, {5, 2}, {5, 4}, {3, 4}}},
                                    {"........", "........", "...RG...", "...YB...", "........", "........",
                                     "........", "........"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Colour: SDL_BLENDMODE_BLEND of the picture modulated by the vertex colour.

// SDL's definition, in floating point.
Rgba Blended(Rgba src, Rgba dst) {
  // Source colour counts by its alpha and the target by the rest; alpha itself adds up as src.a +
  // dst.a * (1 - a). Red at alpha 128 over opaque blue gives (128, 0, 127, 255).
  const double a = src.a / 255.0;
  const auto mix = [&](int s, int d) { return static_cast<int>(std::lround(s * a + d * (1 - a))); };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
          static_cast<int>(std::lround(src.a + dst.a * (1 - a)))};
}

Rgba Modulated(Rgba texel, Rgba colour) {
  // Dividing by 255 makes white the neutral colour: 255 keeps a channel, 0 clears it, and 200
  // times 128 gives 100.
  const auto times = [](int t, int c) { return static_cast<int>(std::lround(t * c / 255.0)); };
  return {times(texel.r, colour.r), times(texel.g, colour.g), times(texel.b, colour.b),
          times(texel.a, colour.a)};
}

void ExpectNear(Rgba got, Rgba want) {
  // The expected value may itself be rounded twice, once when modulated and once when blended, so
  // an exact match with the raster's arithmetic is not asked for.
  constexpr int kRounding = 2;
  EXPECT_NEAR(got.r, want.r, kRounding) << got << " want " << want;
  EXPECT_NEAR(got.g, want.g, kRounding) << got << " want " << want;
  EXPECT_NEAR(got.b, want.b, kRounding) << got << " want " << want;
  EXPECT_NEAR(got.a, want.a, kRounding) << got << " want " << want;
}

TEST(SoftwareRaster, BlendsTheModulatedColourAsSdlDefinesIt) {
  struct Case {
    const char* name;
    std::optional<Rgba> texel;  // none: flat colour
    Rgba colour, dst;
  };
  const Case cases[] = {
      {"flat opaque replaces", std::nullopt, {10, 200, 30, 255}, {50, 60, 70, 255}},
      {"flat half over opaque", std::nullopt, {255, 0, 0, 128}, {0, 0, 255, 255}},
      {"flat over transparent", std::nullopt, {200, 100, 50, 64}, {0, 0, 0, 0}},
      {"flat over translucent", std::nullopt, {20, 240, 130, 90}, {200, 30, 60, 150}},
      {"white keeps the texel", Rgba{30, 60, 90, 255}, {255, 255, 255, 255}, {9, 9, 9, 255}},
      {"colour scales each channel", Rgba{200, 200, 200, 255}, {255, 128, 0, 255}, {0, 0, 0, 255}},
      {"alphas multiply", Rgba{255, 255, 255, 128}, {255, 255, 255, 128}, {0, 0, 0, 255}},
      {"clear texel leaves the pixel", Rgba{255, 0, 0, 0}, {255, 255, 255, 255}, {1, 2, 3, 4}},
      {"tinted translucent over translucent",
       Rgba{100, 150, 200, 200},
       {128, 255, 64, 200},
       {40, 80, 120, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureOwner picture{c.texel ? Picture({"T"}, {{'T', *c.texel}}) : nullptr};
    // Modulation comes first, blending second. With both alphas at 128 the product is 64, so white
    // over opaque black must come out near (64, 64, 64, 255).
    const Rgba want = Blended(c.texel ? Modulated(*c.texel, c.colour) : c.colour, c.dst);
    const SDL_Color colour = ToSdl(c.colour);
    GuardedSurface target(4, 4, c.dst);
    SoftwareRaster raster(target.get());
    raster.Quad(picture.surface,
                {V(0, 0, colour, 0, 0), V(4, 0, colour, 1, 0), V(4, 4, colour, 1, 1), V(0, 4, colour, 0, 1)});
    // One pixel is checked against the formula, then all others against that pixel, which must
    // match it exactly.
    ExpectNear(target.At(1, 2), want);
    EXPECT_EQ(target.CountNot(target.At(1, 2)), 0) << "the whole quad is the same";
    if (!c.texel) {  // polygons drawn as rows blend the same
      // The quad has already been blended in, so the target is reset first; otherwise the rows
      // would blend over its result. Textured cases skip this part, as Spans takes no picture.
      target.Fill(c.dst);
      const SDL_FRect rows[] = {{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}, {0, 3, 4, 1}};
      raster.Spans(rows, colour);
      ExpectNear(target.At(3, 3), want);
      EXPECT_EQ(target.CountNot(target.At(3, 3)), 0);
    }
  }
}

TEST(SoftwareRaster, InterpolatesCornerColoursAcrossTheShape) {
  // Opaque red on the left fading to clear blue on the right, over white: a soft edge.
  constexpr Rgba kLeft{255, 0, 0, 255}, kRight{0, 0, 255, 0}, kUnder{255, 255, 255, 255};
  constexpr int kWidth = 16;
  const SDL_Color left = ToSdl(kLeft), right = ToSdl(kRight);
  PictureOwner white{Picture({"W"}, {{'W', {255, 255, 255, 255}}})};
  // Flat and textured drawing must agree here, since the white picture changes nothing.
  for (SDL_Surface* picture : {static_cast<SDL_Surface*>(nullptr), white.surface}) {
    SCOPED_TRACE(picture ? "textured" : "flat");
    GuardedSurface target(kWidth, 2, kUnder);
    SoftwareRaster(target.get())
        .Quad(picture, {V(0, 0, left, 0, 0), V(kWidth, 0, right, 1, 0), V(kWidth, 2, right, 1, 1),
                        V(0, 2, left, 0, 1)});
    for (int x = 0; x < kWidth; ++x) {
      // Colours are taken at the pixel's centre: for x 0 of 16 this is 0.03125, so red and alpha
      // are about 247 and blue is about 8.
      const double t = (x + 0.5) / kWidth;
      const auto lerp = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
      const Rgba colour{lerp(kLeft.r, kRight.r), lerp(kLeft.g, kRight.g), lerp(kLeft.b, kRight.b),
                        lerp(kLeft.a, kRight.a)};
      SCOPED_TRACE(x);
      // All four channels are interpolated first and the result is blended after. Blending the
      // corner colours and fading between the results would give other values in the middle.
      ExpectNear(target.At(x, 1), Blended(colour, kUnder));
    }
  }
}

TEST(SoftwareRaster, QuadWithAFourthCornerOffThePlaneIsDrawnAsItsTwoTriangles) {
  // No one plane runs through four different corner colours.
  constexpr Rgba kCorners[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  constexpr SDL_Point kNearCorner[] = {{0, 0}, {15, 0}, {15, 15}, {0, 15}};
  GuardedSurface target(16, 16);
  // Extending the colour plane of the first three corners to the fourth would give red - green +
  // blue, that is (255, -255, 255), far from the white asked for. So the second triangle needs a
  // plane of its own.
  SoftwareRaster(target.get())
      .Quad(nullptr, {V(0, 0, ToSdl(kCorners[0])), V(16, 0, ToSdl(kCorners[1])),
                      V(16, 16, ToSdl(kCorners[2])), V(0, 16, ToSdl(kCorners[3]))});
  for (int i = 0; i < 4; ++i) {
    const Rgba got = target.At(kNearCorner[i].x, kNearCorner[i].y);
    SCOPED_TRACE(testing::Message() << "corner " << i << " " << got);
    constexpr int kOnePixelIn = 40;  // a pixel from the corner the colour has moved on a little
    // Half a pixel in from a corner, each axis moves a channel by up to 255 / 32, about 8, so even
    // both together stay well inside 40.
    EXPECT_NEAR(got.r, kCorners[i].r, kOnePixelIn);
    EXPECT_NEAR(got.g, kCorners[i].g, kOnePixelIn);
    EXPECT_NEAR(got.b, kCorners[i].b, kOnePixelIn);
  }
}

// ---------------------------------------------------------------------------------------
// Where drawing lands: the viewport moves and bounds it, the clip bounds it further.

TEST(SoftwareRaster, DrawsOnlyInsideTheViewportAndClip) {
  struct Case {
    const char* name;
    SDL_Rect viewport;
    std::optional<SDL_Rect> clip;  // relative to the viewport
    SDL_FRect shape;               // relative to the viewport
    SDL_Rect painted;              // on the surface
  };
  // Painted is the overlap of surface, viewport and moved clip. For the clip reaching past the
  // viewport, {4, -2, 10, 4} moves to x 6 and y 1; the viewport cuts it to x 6 to 7 and y 3 to 4,
  // which is {6, 3, 2, 2}.
  const Case cases[] = {
      {"viewport moves shapes", {2, 3, 6, 5}, std::nullopt, {0, 0, 2, 2}, {2, 3, 2, 2}},
      {"viewport bounds shapes", {2, 3, 6, 5}, std::nullopt, {-50, -50, 100, 100}, {2, 3, 6, 5}},
      {"clip inside the viewport", {2, 3, 6, 5}, SDL_Rect{1, 1, 3, 2}, {-50, -50, 100, 100}, {3, 4, 3, 2}},
      {"clip reaching past the viewport",
       {2, 3, 6, 5},
       SDL_Rect{4, -2, 10, 4},
       {-50, -50, 100, 100},
       {6, 3, 2, 2}},
      {"viewport past the surface", {7, 7, 10, 10}, std::nullopt, {-50, -50, 100, 100}, {7, 7, 3, 3}},
      {"clip outside everything", {0, 0, 10, 10}, SDL_Rect{20, 20, 5, 5}, {-50, -50, 100, 100}, {0, 0, 0, 0}},
  };
  PictureOwner white{Picture({"W"}, {{'W', {255, 255, 255, 255}}})};
  for (const Case& c : cases) {
    const SDL_FRect s = c.shape;
    // The corners are relative to the viewport, so they are the same numbers for each route, and
    // the raster has to add the offset.
    const std::array<SDL_Vertex, 4> quad{V(s.x, s.y, kWhite, 0, 0), V(s.x + s.w, s.y, kWhite, 1, 0),
                                         V(s.x + s.w, s.y + s.h, kWhite, 1, 1),
                                         V(s.x, s.y + s.h, kWhite, 0, 1)};
    for (const char* route : {"flat", "textured", "spans"}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << route);
      GuardedSurface target(10, 10);
      SoftwareRaster raster(target.get());
      // A null clip means that the viewport alone bounds the drawing.
      raster.SetRegion(c.viewport, c.clip ? &*c.clip : nullptr);
      // Route is a char pointer, so one side is made a string to compare the text and not the
      // addresses.
      if (route == std::string("spans"))
        raster.Spans(std::vector<SDL_FRect>{s}, kWhite);
      else
        raster.Quad(route == std::string("flat") ? nullptr : white.surface, quad);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
          const SDL_Point p{x, y};
          // SDL leaves out a rectangle's right and bottom edges and finds no point in an empty
          // one, so {0, 0, 0, 0} asks for an untouched surface.
          const bool want = SDL_PointInRect(&p, &c.painted);
          ASSERT_EQ(target.At(x, y) != kBlack, want) << "pixel " << x << ", " << y;
        }
      EXPECT_TRUE(target.GuardsUntouched());
    }
  }
}

// ---------------------------------------------------------------------------------------
// Bad geometry: skipped or clipped, never written outside the surface, never a hang.

TEST(SoftwareRaster, SkipsOrClipsBadGeometry) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr int kAll = 64;  // an 8x8 surface
  struct Case {
    const char* name;
    std::vector<SDL_FPoint> points;
    std::vector<int> indices;
    // Exact number of pixels drawn, or -1 where the count is left open and just the guards are
    // checked.
    int painted;
  };
  // The quad with a bad corner keeps triangle 0, 1, 2, whose rows hold 8, 7 and so on down to 1
  // pixels, 36 in all, with the diagonal's centres included. Between the largest floats even a
  // plain difference, kMax - -kMax, overflows a float to infinity. In the index case both triples
  // hold a bad index, 3 and -1, so nothing is drawn.
  const Case cases[] = {
      {"corner not a number", {{0, 0}, {8, 0}, {kNan, 8}}, {0, 1, 2}, 0},
      {"corner at infinity", {{0, 0}, {kInf, 0}, {0, 8}}, {0, 1, 2}, 0},
      {"quad with one bad corner keeps its good half",
       {{0, 0}, {8, 0}, {8, 8}, {kNan, 8}},
       {0, 1, 2, 0, 2, 3},
       36},
      {"huge, covering the surface", {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}}, {0, 1, 2}, kAll},
      {"largest floats", {{-kMax, -kMax}, {kMax, -kMax}, {0, kMax}}, {0, 1, 2}, kAll},
      {"huge quad", {{-kMax, -kMax}, {kMax, -kMax}, {kMax, kMax}, {-kMax, kMax}}, {0, 1, 2, 0, 2, 3}, kAll},
      {"huge, far off to the side", {{1e30f, 0}, {2e30f, 0}, {1.5e30f, 1e30f}}, {0, 1, 2}, 0},
      {"nearly level sliver across", {{-1e30f, 4}, {1e30f, 4.0001f}, {0, 4.5f}}, {0, 1, 2}, -1},
      {"partly off the surface", {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, {0, 1, 2, 0, 2, 3}, 16},
      {"corners on one line", {{0, 0}, {4, 4}, {8, 8}}, {0, 1, 2}, 0},
      {"corners on one point", {{3, 3}, {3, 3}, {3, 3}}, {0, 1, 2}, 0},
      {"index out of range", {{0, 0}, {8, 0}, {0, 8}}, {0, 1, 3, 0, -1, 2}, 0},
      {"a part of a triple left over", {{0, 0}, {8, 0}, {0, 8}}, {0, 1}, 0},
  };
  // None of the four texels is black, so each pixel painted from the picture differs from the
  // background and is counted.
  PictureOwner picture{Picture({"RG", "YB"}, kQuarters)};
  for (const Case& c : cases) {
    for (SDL_Surface* texture : {static_cast<SDL_Surface*>(nullptr), picture.surface}) {
      SCOPED_TRACE(testing::Message() << c.name << (texture ? ", textured" : ", flat"));
      // Along a side from 0 to 8 the coordinates made below run from -0.5 to 1.5, half a picture
      // too far at both ends.
      std::vector<SDL_Vertex> vertices;
      // Picture coordinates reach past the picture on every side, which must not read past it.
      for (const SDL_FPoint p : c.points)
        vertices.push_back(V(p.x, p.y, kWhite, (p.x - 2) / 4, (p.y - 2) / 4));
      GuardedSurface target(8, 8);
      SoftwareRaster(target.get()).Triangles(texture, vertices, c.indices);
      if (c.painted >= 0) {
        EXPECT_EQ(target.CountNot(kBlack), c.painted);
      }
      // Checked for the uncounted sliver too: however its edges round, it may not write outside.
      EXPECT_TRUE(target.GuardsUntouched());
    }
  }
}

TEST(SoftwareRaster, SurfacesOfAnotherFormatAreLeftAlone) {
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
  // Zeroed first, so that any drawing in white would show as a non-zero value.
  SDL_FillRect(other, nullptr, 0);
  const std::array<SDL_Vertex, 4> quad{V(0, 0, kWhite, 0, 0), V(4, 0, kWhite, 1, 0), V(4, 4, kWhite, 1, 1),
                                       V(0, 4, kWhite, 0, 1)};
  SoftwareRaster(other).Quad(nullptr, quad);
  // Rows hold four 16-bit pixels, so element 5 is pixel (1, 1), well inside the quad.
  EXPECT_EQ(static_cast<const std::uint16_t*>(other->pixels)[5], 0u) << "a target of another format";
  SDL_FreeSurface(other);
  // A red-first target reads red-first pictures only.
  PictureOwner blue_first{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_BGRA32)};
  // Opaque white in any channel order, so a single texel read from this picture would show on the
  // black target.
  SDL_FillRect(blue_first.surface, nullptr, 0xFFFFFFFF);
  GuardedSurface target(4, 4);
  SoftwareRaster(target.get()).Quad(blue_first.surface, quad);
  EXPECT_EQ(target.CountNot(kBlack), 0) << "a picture of another format";
}

// ---------------------------------------------------------------------------------------
// The frame as a whole: gathered flat rows, and windows that keep blue first.

// The colour of a pixel of a surface of any four-byte format.
Rgba ColourAt(const SDL_Surface& surface, int x, int y) {
  std::uint32_t value;
  // Copies the pixel as one 32-bit word, the form SDL_GetRGBA decodes with the format's masks. The
  // format must therefore have four bytes to a pixel.
  std::memcpy(&value, static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 4, 4);
  Uint8 r, g, b, a;
  // For a format without alpha SDL reports 255.
  SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// Flat rows gathered over a background are written as drawing them one by one would write them,
// to the bit: many rows of fills overlapping, opaque and translucent, clipped at the edges.
TEST(SoftwareRaster, GatheredFlatRowsGiveWhatDrawingThemOneByOneGives) {
  constexpr int kW = 40, kH = 6;
  constexpr Rgba kBackground{230, 170, 180, 255};
  // A fixed seed makes each run draw the same fills, so a failure can be repeated. The unsigned
  // product wraps, as intended for such a generator.
  std::uint32_t seed = 7;
  const auto next = [&](int below) {
    seed = seed * 1664525u + 1013904223u;
    // The lowest bits of a generator of this kind repeat in short cycles, so they are shifted out
    // before the remainder is taken.
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  struct Fill {
    std::vector<SDL_FRect> rows;
    SDL_Color colour;
  };
  std::vector<Fill> fills;
  for (int i = 0; i < 60; ++i) {
    // Values in braces are evaluated from left to right, so the calls to next come in a fixed
    // order with every compiler. Each third fill is opaque, and the rest take any alpha, 0
    // included.
    Fill fill{{},
              {static_cast<Uint8>(next(256)), static_cast<Uint8>(next(256)), static_cast<Uint8>(next(256)),
               static_cast<Uint8>(i % 3 == 0 ? 255 : next(256))}};
    // Rows step down by 1 to 3, so a fill has at most one span on a row and overlaps come from
    // different fills. Spans start between -5 and 44 and are 0 to 39 wide, so some are cut at the
    // left or right edge, some miss the surface and some are empty.
    for (int row = next(kH); row < kH; row += 1 + next(3))
      fill.rows.push_back(
          {static_cast<float>(next(kW + 10) - 5), static_cast<float>(row), static_cast<float>(next(kW)), 1});
    fills.push_back(fill);
  }
  // The first target starts black and gets its background from Clear, the second is filled
  // directly, so Clear's own colour is compared as well.
  GuardedSurface gathered(kW, kH), one_by_one(kW, kH, kBackground);
  SoftwareRaster raster(gathered.get());
  raster.Clear(ToSdl(kBackground));
  for (const Fill& fill : fills) raster.Spans(fill.rows, fill.colour);
  // Must come before the pixels are read: rows gathered since Clear are sure to be in the surface
  // just after this.
  raster.Finish();
  // No Clear here, so there is no background to gather over and each span is drawn on what the
  // surface holds.
  SoftwareRaster direct(one_by_one.get());
  for (const Fill& fill : fills) direct.Spans(fill.rows, fill.colour);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(gathered.At(x, y), one_by_one.At(x, y)) << x << "," << y;
  EXPECT_TRUE(gathered.GuardsUntouched());
}

// The parameter is the pixel format of the window's surface.
class RasterByteOrder : public testing::TestWithParam<SDL_PixelFormatEnum> {};

// Every way of filling a row shows the same colours in a window that keeps blue first as in the
// headless frame, its pictures read in the window's order.
TEST_P(RasterByteOrder, DrawsTheSameColoursAsTheHeadlessFrame) {
  constexpr int kW = 24, kH = 24;
  // Holds opaque, translucent and fully clear texels, so one picture reaches the copying, blending
  // and skipping of pixels.
  PictureOwner picture{Picture({"RGBW", "GBWR", "BWRG", "WRG."}, {{'R', {220, 30, 20, 255}},
                                                                  {'G', {20, 200, 60, 180}},
                                                                  {'B', {30, 40, 210, 90}},
                                                                  {'W', {255, 255, 255, 255}},
                                                                  {'.', {0, 0, 0, 0}}})};
  // The same colours with their bytes in the other order, as a target that keeps blue first
  // expects its pictures.
  PictureOwner blue_first{SDL_ConvertSurfaceFormat(picture.surface, SDL_PIXELFORMAT_BGRA32, 0)};
  ASSERT_NE(blue_first.surface, nullptr) << SDL_GetError();
  // Both targets get the same calls in the same order; nothing but the target and the byte order
  // of the picture differs.
  const auto draw = [&](SDL_Surface* target, SDL_Surface* texels) {
    SoftwareRaster raster(target);
    raster.Clear({40, 50, 60, 255});
    const SDL_FRect rows[] = {{2, 3, 15, 1}, {5, 4, 12, 1}, {0, 5, 24, 1}};
    // The translucent rows below lie exactly over these opaque ones, so the result depends on
    // keeping the order of the fills.
    raster.Spans(rows, {250, 120, 10, 255});
    raster.Spans(rows, {10, 120, 250, 100});
    const SDL_Color white{255, 255, 255, 255}, faded{255, 255, 255, 130}, tint{200, 90, 40, 220};
    // Three upright quads at twice the picture's size: plain white, faded by alpha alone, and
    // tinted in colour and alpha.
    raster.Quad(texels,
                {V(0, 0, white, 0, 0), V(8, 0, white, 1, 0), V(8, 8, white, 1, 1), V(0, 8, white, 0, 1)});
    raster.Quad(texels,
                {V(8, 0, faded, 0, 0), V(16, 0, faded, 1, 0), V(16, 8, faded, 1, 1), V(8, 8, faded, 0, 1)});
    raster.Quad(texels,
                {V(16, 0, tint, 0, 0), V(24, 0, tint, 1, 0), V(24, 8, tint, 1, 1), V(16, 8, tint, 0, 1)});
    const SDL_Color red{255, 0, 0, 255}, clear_blue{0, 0, 255, 60};
    // Corner colours that differ make colour and alpha change along each row, on top of the
    // picture.
    raster.Quad(texels, {V(0, 10, red, 0, 0), V(12, 10, clear_blue, 1, 0), V(12, 22, clear_blue, 1, 1),
                         V(0, 22, red, 0, 1)});
    // A turned quad, where both picture coordinates change along a row.
    raster.Quad(texels,
                {V(18, 9, tint, 0, 0), V(23, 15, tint, 1, 0), V(17, 21, tint, 1, 1), V(12, 15, tint, 0, 1)});
    raster.Quad(nullptr, {V(12, 16, red, 0, 0), V(24, 16, clear_blue, 0, 0), V(24, 24, clear_blue, 0, 0),
                          V(12, 24, red, 0, 0)});
    // These rows cross the upright quads, at y 3 to 5, and must blend over the pictures drawn in
    // between, not join the rows gathered before them.
    raster.Spans(rows, {90, 250, 90, 140});
    raster.Finish();
  };
  GuardedSurface headless(kW, kH);
  draw(headless.get(), picture.surface);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, GetParam());
  ASSERT_NE(window, nullptr);
  SoftwareRaster probe(window);
  // The raster names the format it wants pictures in; the converted picture is used for the window
  // because of this answer.
  ASSERT_EQ(probe.picture_format(), static_cast<Uint32>(SDL_PIXELFORMAT_BGRA32));
  draw(window, blue_first.surface);
  const bool has_alpha = window->format->Amask != 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgba want = headless.At(x, y);
      // A window without an alpha channel cannot keep one, and ColourAt reads 255 there, so the
      // expected alpha is set to match.
      if (!has_alpha) want.a = 255;
      // Exact equality, with no allowance for rounding: byte order may not change the arithmetic.
      ASSERT_EQ(ColourAt(*window, x, y), want) << x << "," << y;
    }
  SDL_FreeSurface(window);
}

INSTANTIATE_TEST_SUITE_P(WindowFormats, RasterByteOrder,
                         testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                         [](const testing::TestParamInfo<SDL_PixelFormatEnum>& info) {
                           std::string name = SDL_GetPixelFormatName(info.param);
                           // Keeps what follows the last underscore, so SDL_PIXELFORMAT_RGB888
                           // becomes RGB888. Without an underscore, rfind's npos plus 1 wraps to 0
                           // and the whole name is kept.
                           return name.substr(name.rfind('_') + 1);
                         });

}  // namespace
}  // namespace platform
