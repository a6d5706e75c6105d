#pragma once
// Rich text as the game's labels write it: "Level<br><size=60><align=center>3".
// Tags: <br>, <size=N> / <size=N%> / </size>, <align=left|center|right>, <sprite=N>,
// <#RRGGBB> / <#RRGGBBAA> / <color=...> / </color>, and <noparse>...</noparse>, whose inside is
// shown as written. Anything else is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/color.h"

namespace platform {

enum class TextAlign { kLeft, kCenter, kRight };

// A font size either in pixels or as a fraction of the label's own size, which only the
// renderer knows. The default is the label's own size.
struct RunSize {
  float value = 1;
  bool relative = true;

  static constexpr RunSize Pixels(float pixels) { return {pixels, false}; }
  static constexpr RunSize OfBase(float fraction) { return {fraction, true}; }
  constexpr float Resolve(float base_pixels) const { return relative ? value * base_pixels : value; }
  constexpr bool operator==(const RunSize&) const = default;
};

struct TextRun {
  std::string text;  // UTF-8
  RunSize size;
  std::optional<Color> color;  // nothing: the label's own colour
  bool operator==(const TextRun&) const = default;
};

// An inline picture from the label's list of sprites, drawn as tall as text of its size.
struct SpriteRun {
  int index = 0;
  RunSize size;
  bool operator==(const SpriteRun&) const = default;
};

using RichRun = std::variant<TextRun, SpriteRun>;

struct RichLine {
  std::optional<TextAlign> align;  // nothing: the label's own alignment
  std::vector<RichRun> runs;
  // The size in force where the line ends; an empty line ("<size=15><br>") still takes this height.
  RunSize end_size;
  bool operator==(const RichLine&) const = default;
};

struct RichText {
  std::vector<RichLine> lines;  // never empty after parsing
  bool operator==(const RichText&) const = default;
};

RichText ParseRichText(std::string_view markup);

// Markup that shows `text` exactly as written, whatever it holds: text from elsewhere (a name a
// player chose) never becomes a tag, and a line break or another control character shows as '?'.
std::string PlainText(std::string_view text);

}  // namespace platform
