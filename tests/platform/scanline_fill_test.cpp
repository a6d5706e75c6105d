/*
 * Fills polygons on a 16x16 area and compares the spans with an even-odd test worked out
 * separately at each pixel centre. Spans are first turned into hit counts per pixel, so a gap and
 * an overlap both show. A second test gives outlines with no fillable area, and one far larger
 * than the area, to a single reused filler.
 */
#include "platform/render/detail/raster/scanline_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::ScanlineFill;

namespace {

// Which pixels of a small area the spans cover, and how often.
std::vector<int> Coverage(const ScanlineFill& fill, int width, int height) {
  std::vector<int> hits(static_cast<std::size_t>(width * height), 0);
  for (const SDL_FRect& s : fill.spans()) {
    EXPECT_EQ(s.h, 1);
    // A span with x 2 and w 8 counts pixels 2 to 9; the end is exclusive. The index below is not
    // clipped, so spans must already lie inside the area.
    for (int x = static_cast<int>(s.x); x < static_cast<int>(s.x + s.w); ++x)
      ++hits[static_cast<std::size_t>(static_cast<int>(s.y) * width + x)];
  }
  return hits;
}

// Whether a pixel centre is inside the polygon, by the even-odd rule.
bool Inside(const std::vector<SDL_FPoint>& polygon, float x, float y) {
  bool inside = false;
  // Starting j at the last point brings in the closing edge.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const SDL_FPoint a = polygon[i], b = polygon[j];
    // Comparing with <= on both ends gives a vertex on the row to one side, and skips level edges,
    // so the division never sees a zero height.
    if ((a.y <= y) != (b.y <= y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

struct OutlineCase {
  const char* name;
  std::vector<SDL_FPoint> outline;
};

class ScanlineOutlines : public ::testing::TestWithParam<OutlineCase> {};

// The last outline has its side corners at y 8.5, the centre of row 8, where a crossing could be
// lost or counted twice.
const OutlineCase kOutlines[] = {
    {"Square", {{2, 2}, {10, 2}, {10, 10}, {2, 10}}},
    {"ClockwiseThinSliver", {{0.3f, 1.2f}, {15.7f, 3.9f}, {15.2f, 4.6f}}},
    {"ConcaveL", {{1, 1}, {14, 1}, {14, 6}, {6, 6}, {6, 14}, {1, 14}}},
    {"ReachesPastEveryBorder", {{-40, -3}, {50, 8}, {-5, 90}}},
    {"VertexOnAPixelCentreRow", {{8, 0.5f}, {15, 8.5f}, {8, 15.5f}, {1, 8.5f}}},
};

INSTANTIATE_TEST_SUITE_P(Scanline, ScanlineOutlines, ::testing::ValuesIn(kOutlines),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pixel whose centre is inside is covered exactly once, and nothing else is.
TEST_P(ScanlineOutlines, CoversExactlyThePixelCentresInside) {
  constexpr int kSize = 16;
  ScanlineFill fill;
  fill.Cover(GetParam().outline, kSize, kSize);
  const std::vector<int> hits = Coverage(fill, kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      EXPECT_EQ(
          hits[static_cast<std::size_t>(y * kSize + x)],
          Inside(GetParam().outline, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) ? 1 : 0)
          << "pixel " << x << "," << y;
}

TEST(Scanline, OutlinesThatCannotBeFilledCoverNothing) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kHuge = 1e30f;
  ScanlineFill fill;
  fill.Cover(std::vector<SDL_FPoint>{{1, 1}, {kNaN, 5}, {5, 9}}, 16, 16);
  EXPECT_TRUE(fill.spans().empty());
  fill.Cover(std::vector<SDL_FPoint>{{1, 1}, {9, 1}}, 16, 16);
  EXPECT_TRUE(fill.spans().empty());
  // At this size adding 1 is lost in float rounding, so all three corners coincide.
  fill.Cover(std::vector<SDL_FPoint>{{-kHuge, -kHuge}, {-kHuge + 1, -kHuge}, {-kHuge, -kHuge + 1}}, 16, 16);
  EXPECT_TRUE(fill.spans().empty());
  // A huge outline around the whole area covers all of it, one span a row.
  fill.Cover(std::vector<SDL_FPoint>{{-kHuge, -kHuge}, {kHuge, -kHuge}, {0, kHuge}}, 16, 16);
  ASSERT_EQ(fill.spans().size(), 16u);
  for (const SDL_FRect& s : fill.spans()) EXPECT_EQ(s.w, 16);
}

}  // namespace
