/*
 * Draws short markup strings with a real font and checks the result by its pixels and its measured
 * size. A test sets up the style, passes markup through the fixture's parse-and-render or
 * parse-and-measure helper, then scans the surface's alpha for ink or samples single pixels.
 * Expected sizes come from other measurements of the same font, so few absolute pixel counts
 * appear, and small tolerances absorb rounding. The last tests work on the font cache directly,
 * including one whose file can't be opened.
 */
#include "platform/text/text_render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

// The fixture opens this file, so the drawing tests need it on the machine; without it Render
// gives null and their ASSERT_NE checks stop them.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Reads four bytes in the order r, g, b, a, so it suits only RGBA32 surfaces. Rows are pitch bytes
// apart, which may be more than w * 4: with a pitch of 64, pixel (3, 2) starts at byte 140. x and
// y aren't checked.
Rgba PixelAt(const SDL_Surface& surface, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The smallest box holding every pixel at least half covered, within rows [top, bottom).
struct InkBox {
  // The bounds start inside out so that the first inked pixel replaces all four. right and bottom
  // are inclusive, which makes the width right - left + 1.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  bool empty() const { return right < 0; }
};

// Rows must lie within the surface. Coverage is judged by alpha alone, so text drawn with a
// translucent colour can count as no ink at all.
InkBox InkWithin(const SDL_Surface& surface, int top, int bottom) {
  InkBox box;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (PixelAt(surface, x, y).a < 128) continue;
      box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y), std::max(box.bottom, y)};
    }
  }
  return box;
}
InkBox Ink(const SDL_Surface& surface) {
  return InkWithin(surface, 0, surface.h);
}

SurfacePtr SolidSurface(int width, int height, Rgba colour) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  // A null rectangle fills the whole surface, and the fill writes the alpha as given instead of
  // blending it.
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
  return surface;
}

// Each test gets a fresh fixture, so changes to style_ don't leak into the next. Render and
// Measure share fonts_ and style_, which is what makes their sizes comparable within a test.
class TextRenderTest : public testing::Test {
 protected:
  SurfacePtr Render(std::string_view markup, const SpriteLookup& sprites = {}) {
    return RenderRichText(ParseRichText(markup), fonts_, style_, sprites);
  }
  TextExtent Measure(std::string_view markup, const SpriteLookup& sprites = {}) {
    return MeasureRichText(ParseRichText(markup), fonts_, style_, sprites);
  }

  FontCache fonts_{kFontPath};
  TextStyle style_{.font_size = 20};
};

TEST_F(TextRenderTest, DrawsTransparentRgbaSurfaceWithOpaqueGlyphs) {
  const SurfacePtr surface = Render("PERFECT x3");
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_GT(surface->w, surface->h);
  EXPECT_FALSE(Ink(*surface).empty());
  EXPECT_EQ(PixelAt(*surface, 0, 0).a, 0) << "background must stay transparent";
}

// Half-covered edge pixels must keep the text's colour, or the label gets a dark outline.
TEST_F(TextRenderTest, AntialiasedEdgesKeepTheTextColour) {
  const SurfacePtr surface = Render("PERFECT x3");
  ASSERT_NE(surface, nullptr);
  int edge_pixels = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Rgba p = PixelAt(*surface, x, y);
      if (p.a == 0 || p.a == 255) continue;
      ++edge_pixels;
      // Relies on the default text colour being nearly white; 250 leaves a few levels for
      // rounding.
      ASSERT_GE(std::min({p.r, p.g, p.b}), 250) << "at " << x << "," << y;
    }
  }
  // Without this count, text with no partly covered pixels would skip the loop's check and pass.
  EXPECT_GT(edge_pixels, 0) << "glyphs should be antialiased";
}

TEST_F(TextRenderTest, ColourTagsOverrideTheLabelColourAndKeepItsAlpha) {
  style_.color = Color(0, 0, 1, 0.5f);
  const SurfacePtr surface = Render("<size=40>I<#FF0000>I");
  ASSERT_NE(surface, nullptr);
  // Two equal letters of the same size put one in each half, so the halves separate the untagged
  // colour from the tagged one.
  const int half = surface->w / 2;
  Rgba base{}, tagged{};
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Rgba p = PixelAt(*surface, x, y);
      // The strongest pixel of a half comes from inside the stem, where coverage is full and alpha
      // equals the label's own: 0.5 * 255 is about 128. Edge pixels would read lower.
      Rgba& strongest = x < half ? base : tagged;
      if (p.a > strongest.a) strongest = p;
    }
  }
  EXPECT_EQ((std::vector<int>{base.r, base.g, base.b}), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ((std::vector<int>{tagged.r, tagged.g, tagged.b}), (std::vector<int>{255, 0, 0}));
  EXPECT_NEAR(base.a, 128, 2);
  EXPECT_NEAR(tagged.a, 128, 2);
}

TEST_F(TextRenderTest, SizeTagsAndScaleMakeTallerText) {
  const TextExtent small = Measure("<size=20>x");
  const TextExtent large = Measure("<size=60>x");
  EXPECT_GT(large.height, small.height * 2);
  const SurfacePtr surface = Render("<size=60>x");
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ((TextExtent{surface->w, surface->h}), large) << "measuring must match drawing";

  style_.scale = 3;
  // Size 20 at scale 3 asks for the same 60 pixels as the large text measured before the scale
  // changed.
  EXPECT_NEAR(Measure("<size=20>x").height, large.height, 2);
}

TEST_F(TextRenderTest, EmptyLinesTakeTheHeightOfTheirSize) {
  const int one_line = Measure("a").height;
  EXPECT_NEAR(Measure("a<br><br>a").height, 3 * one_line, 1);
  // The break inside the size tag makes an empty line three times as tall, so the total is 1 + 3 +
  // 1 lines.
  EXPECT_NEAR(Measure("a<br><size=60><br></size>a").height, 5 * one_line, 3);
}

struct AlignCase {
  const char* markup;
  TextAlign label_align;
  // Kept apart from label_align because a tag in the markup can override the label's alignment.
  enum { kLeft, kCentre, kRight } expected;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its markup, not
// by its raw bytes.
void PrintTo(const AlignCase& c, std::ostream* out) {
  *out << '"' << c.markup << '"';
}

class TextAlignTest : public TextRenderTest, public testing::WithParamInterface<AlignCase> {};

// The short top line is placed within the width of the long bottom line.
TEST_P(TextAlignTest, ShortLineSitsWhereItsAlignmentSays) {
  style_.align = GetParam().label_align;
  const SurfacePtr surface = Render(GetParam().markup);
  ASSERT_NE(surface, nullptr);
  // Both lines have the same size, so the upper half of the rows holds only the short line.
  const InkBox top = InkWithin(*surface, 0, surface->h / 2);
  ASSERT_FALSE(top.empty());
  const int left_gap = top.left, right_gap = surface->w - 1 - top.right;
  // Three letters of twenty leave roughly 85% of the width free. Pushed to one side, that gap is
  // well over a third; split by centring, each side still exceeds a sixth.
  const int wide = surface->w / 3;
  switch (GetParam().expected) {
    case AlignCase::kLeft:
      EXPECT_LT(left_gap, 4);
      EXPECT_GT(right_gap, wide);
      break;
    case AlignCase::kCentre:
      EXPECT_NEAR(left_gap, right_gap, 3);
      EXPECT_GT(left_gap, wide / 2);
      break;
    case AlignCase::kRight:
      EXPECT_LT(right_gap, 4);
      EXPECT_GT(left_gap, wide);
      break;
  }
}

// Where a tag is present it disagrees with the label's alignment, so these cases show that the tag
// wins; the untagged ones fall back to the label.
const AlignCase kAlignCases[] = {
    AlignCase{"<align=center>III<br>IIIIIIIIIIIIIIIIIIII", TextAlign::kLeft, AlignCase::kCentre},
    AlignCase{"<align=right>III<br>IIIIIIIIIIIIIIIIIIII", TextAlign::kLeft, AlignCase::kRight},
    AlignCase{"III<br>IIIIIIIIIIIIIIIIIIII", TextAlign::kLeft, AlignCase::kLeft},
    AlignCase{"III<br>IIIIIIIIIIIIIIIIIIII", TextAlign::kCenter, AlignCase::kCentre},
    AlignCase{"<align=left>III<br>IIIIIIIIIIIIIIIIIIII", TextAlign::kRight, AlignCase::kLeft},
};
INSTANTIATE_TEST_SUITE_P(Lines, TextAlignTest, testing::ValuesIn(kAlignCases));

TEST_F(TextRenderTest, BoxWidthCentresWithinTheBox) {
  style_.box_width = 200;
  style_.scale = 2;
  style_.align = TextAlign::kCenter;
  const SurfacePtr surface = Render("III");
  ASSERT_NE(surface, nullptr);
  // The box is given before scaling: 200 * 2 = 400. The surface takes the full box although the
  // text is much narrower.
  EXPECT_EQ(surface->w, 400);
  const InkBox ink = Ink(*surface);
  EXPECT_NEAR(ink.left, surface->w - 1 - ink.right, 3);
}

TEST_F(TextRenderTest, InlineSpriteIsDrawnAsTallAsItsLine) {
  // The lookups hand out plain pointers, so these owners must outlive the Render and Measure
  // calls.
  const SurfacePtr green = SolidSurface(10, 10, {0, 255, 0, 255});
  const SurfacePtr wide = SolidSurface(20, 10, {0, 255, 0, 255});
  const SurfacePtr surface =
      Render("<sprite=0>", [&](int index) { return index == 0 ? green.get() : nullptr; });
  ASSERT_NE(surface, nullptr);
  const InkBox ink = Ink(*surface);
  EXPECT_EQ(ink.bottom - ink.top + 1, surface->h);
  EXPECT_NEAR(ink.right - ink.left + 1, surface->h, 1) << "square sprite stays square";
  const Rgba middle = PixelAt(*surface, surface->w / 2, surface->h / 2);
  EXPECT_EQ((std::vector<int>{middle.r, middle.g, middle.b, middle.a}), (std::vector<int>{0, 255, 0, 255}));

  const int line = surface->h;
  const auto wide_lookup = [&](int) { return wide.get(); };
  // The 2:1 sprite is two line heights wide and a missing one leaves a gap of one, so the letters
  // cancel out and one line height remains.
  EXPECT_NEAR(Measure("a<sprite=0>b", wide_lookup).width - Measure("a<sprite=0>b").width, line, 2);
}

TEST_F(TextRenderTest, MissingSpriteLeavesAGap) {
  const SpriteLookup none = [](int) { return nullptr; };
  const SurfacePtr surface = Render("I<sprite=3>I", none);
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(surface->w, Measure("II").width + surface->h / 2);
  EXPECT_EQ(Measure("I<sprite=3>I"), Measure("I<sprite=3>I", none)) << "no lookup counts as missing";
}

TEST_F(TextRenderTest, NothingToDrawGivesNoSurface) {
  EXPECT_EQ(Render(""), nullptr);
}

TEST(TextRenderFont, MissingFontIsReportedOnceAndDrawsNothing) {
  std::vector<std::string> notices;
  SetLogSink([&](bool is_debug, std::string_view message) {
    if (!is_debug) notices.emplace_back(message);
  });
  {
    FontCache fonts("/nonexistent/fonts/Missing.ttf");
    // Two sizes mean two requests for the font, so a single notice shows that the failure is
    // reported per cache and not per size.
    const RichText text = ParseRichText("<size=60>25<br><size=20>x");
    EXPECT_EQ(RenderRichText(text, fonts, TextStyle{}), nullptr);
    EXPECT_EQ(MeasureRichText(text, fonts, TextStyle{}), TextExtent{});
  }
  // The sink holds a reference to notices, so it has to be removed before that vector goes away.
  SetLogSink({});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("/nonexistent/fonts/Missing.ttf"), std::string::npos) << notices[0];
}

TEST(TextRenderFont, CachesOneFontPerSize) {
  FontCache fonts(kFontPath);
  TTF_Font* twenty = fonts.AtSize(20);
  ASSERT_NE(twenty, nullptr);
  EXPECT_EQ(fonts.AtSize(20), twenty);
  EXPECT_NE(fonts.AtSize(21), twenty);
  // Both requests end at the same clamped size and therefore share one cached font.
  EXPECT_EQ(fonts.AtSize(100000), fonts.AtSize(FontCache::kMaxPixels)) << "absurd sizes are clamped";
}

}  // namespace
}  // namespace platform
