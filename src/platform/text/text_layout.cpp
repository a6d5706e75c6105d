/*
 * Measures the lines of a rich text and places their runs in output pixels. LineBuilder finds a
 * font for each run and sets the runs side by side; LayOutRichText then aligns the lines and
 * stacks them downwards. This takes two passes, because no line can be aligned until the widest is
 * known. One unusable font makes the whole layout empty.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "platform/core/mathf.h"

namespace platform {
namespace {

SDL_Color ToSdl(Color color) {
  const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// A line measured from its own left edge and top, before alignment.
struct LineLayout {
  std::vector<PlacedRun> runs;
  // Parallel to runs; lets runs of different sizes be set on one baseline later.
  std::vector<int> run_ascents;
  int width = 0, ascent = 0, descent = 0;

  void Fit(TTF_Font* font) {
    ascent = std::max(ascent, TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative number, so it is negated into a height below the
    // baseline.
    descent = std::max(descent, -TTF_FontDescent(font));
  }
  void Add(PlacedRun run, TTF_Font* font) {
    Fit(font);
    run.box.x = width;
    width += run.box.w;
    runs.push_back(run);
    run_ascents.push_back(TTF_FontAscent(font));
  }
};

class LineBuilder {
 public:
  LineBuilder(FontCache& fonts, const TextStyle& style, const SpriteLookup& sprites)
      : fonts_(fonts), style_(style), sprites_(sprites) {}

  // Nothing when the font cannot be used.
  std::optional<LineLayout> Build(const RichLine& line) {
    LineLayout layout;
    TTF_Font* end_font = Font(line.end_size);
    if (!end_font) return std::nullopt;
    layout.Fit(end_font);
    for (const RichRun& run : line.runs) {
      const RunSize size = std::visit([](const auto& r) { return r.size; }, run);
      TTF_Font* font = Font(size);
      if (!font) return std::nullopt;
      if (const auto* text = std::get_if<TextRun>(&run)) {
        layout.Add(PlaceText(*text, font), font);
      } else {
        layout.Add(PlaceSprite(std::get<SpriteRun>(run).index, font), font);
      }
    }
    return layout;
  }

 private:
  TTF_Font* Font(RunSize size) {
    // Adding 0.5 rounds to the nearest pixel: 60% of 36 at scale 2 is 43.2, which gives 43.
    return fonts_.AtSize(TruncToInt(size.Resolve(style_.font_size) * style_.scale + 0.5f));
  }

  PlacedRun PlaceText(const TextRun& text, TTF_Font* font) const {
    PlacedRun placed;
    placed.text = &text;
    placed.font = font;
    Color color = text.color.value_or(style_.color);
    // Fades a run with its own colour along with the label; the style's colour already holds that
    // alpha.
    if (text.color) color.a *= style_.color.a;
    placed.color = ToSdl(color);
    // A run that cannot be measured takes no width and is skipped when drawing, but its font still
    // counts for the line height.
    if (TTF_SizeUTF8(font, text.text.c_str(), &placed.box.w, &placed.box.h) != 0) placed.box = {};
    return placed;
  }

  // As tall as text of its size; a missing sprite keeps a square gap.
  PlacedRun PlaceSprite(int index, TTF_Font* font) const {
    PlacedRun placed;
    placed.box.h = TTF_FontAscent(font) - TTF_FontDescent(font);
    placed.box.w = placed.box.h;
    SDL_Surface* sprite = sprites_ ? sprites_(index) : nullptr;
    if (sprite && sprite->w > 0 && sprite->h > 0) {
      placed.sprite = sprite;
      // Keeps the sprite's proportions: 64x32 at height 40 becomes 80 wide. The minimum of 1 stops
      // a very narrow sprite from rounding away.
      placed.box.w = std::max(1, static_cast<int>(std::lround(1.0 * sprite->w * placed.box.h / sprite->h)));
    }
    return placed;
  }

  FontCache& fonts_;
  const TextStyle& style_;
  const SpriteLookup& sprites_;
};

int AlignedX(TextAlign align, int line_width, int box_width) {
  switch (align) {
    case TextAlign::kLeft:
      return 0;
    case TextAlign::kCenter:
      return (box_width - line_width) / 2;
    case TextAlign::kRight:
      return box_width - line_width;
  }
  return 0;
}

}  // namespace

TextLayout LayOutRichText(const RichText& text, FontCache& fonts, const TextStyle& style,
                          const SpriteLookup& sprites) {
  LineBuilder builder(fonts, style, sprites);
  std::vector<LineLayout> lines;
  TextLayout result;
  for (const RichLine& line : text.lines) {
    std::optional<LineLayout> built = builder.Build(line);
    if (!built) return {};
    result.width = std::max(result.width, built->width);
    lines.push_back(std::move(*built));
  }
  // The box can only widen the layout, so a line is never wider than the space it is aligned in
  // and no offset is negative.
  result.width = std::max(result.width, TruncToInt(style.box_width * style.scale));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineLayout& line = lines[i];
    const int x = AlignedX(text.lines[i].align.value_or(style.align), line.width, result.width);
    for (std::size_t r = 0; r < line.runs.size(); ++r) {
      PlacedRun& run = line.runs[r];
      run.box.x += x;
      // Lowers smaller runs to the shared baseline: with a line ascent of 40, a run with ascent 25
      // starts 15 pixels below the line's top.
      run.box.y = result.height + line.ascent - line.run_ascents[r];
      result.runs.push_back(run);
    }
    result.height += line.ascent + line.descent;
  }
  // Clears both sizes when either is zero, so callers need to test only one.
  if (result.width == 0 || result.height == 0) return {};
  return result;
}

}  // namespace platform
