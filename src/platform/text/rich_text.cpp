/*
 * Turns label markup into lines of text and sprite runs, and arbitrary text into markup that shows
 * it literally. ParseRichText scans the markup from left to right and feeds a Parser, which holds
 * the line being built, the alignment in force and a stack each for open sizes and colours; every
 * run takes its size from the top of its stack. A refused tag changes no state, so the scan can
 * fall back to adding its characters as text. PlainText relies on the scan's noparse handling.
 */
#include "platform/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/text/detail/tag_color.h"

namespace platform {
namespace {

// Larger sizes are taken for typing mistakes and shown as written.
constexpr float kMaxTagPixels = 1000;
constexpr float kMaxTagFraction = 10;
constexpr std::string_view kNoParse = "noparse";
constexpr std::string_view kNoParseEnd = "</noparse>";

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  // The cast matters because tolower is undefined for negative values, which UTF-8 bytes can be as
  // plain char. One byte in gives one byte out, so offsets found in the result also fit the
  // original.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Content writers sometimes quote tag values: <color="red">.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// Returns the rest of `tag` after `name=`, or nothing when the tag has another name.
std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view name) {
  // The length test comes first so that the index after the name stays in range. "size=" passes
  // with an empty value, which the value parsers then refuse.
  if (tag.size() <= name.size() || !tag.starts_with(name) || tag[name.size()] != '=') return std::nullopt;
  return Unquote(tag.substr(name.size() + 1));
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12a" stops early and is refused, as are empty and
  // out-of-range values.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<RunSize> ParseSize(std::string_view value) {
  const bool percent = value.ends_with('%');
  if (percent) value.remove_suffix(1);
  if (value.ends_with("px")) value.remove_suffix(2);
  const std::optional<float> number = ParseWhole<float>(value);
  // from_chars also reads "inf" and "nan", so a successful parse alone is not enough.
  if (!number || !std::isfinite(*number) || *number <= 0) return std::nullopt;
  if (percent) {
    // "60%" becomes 0.6 of the base size; "1000%" gives exactly 10 and is the largest percentage
    // accepted.
    if (*number / 100 > kMaxTagFraction) return std::nullopt;
    return RunSize::OfBase(*number / 100);
  }
  if (*number > kMaxTagPixels) return std::nullopt;
  return RunSize::Pixels(*number);
}

std::optional<TextAlign> ParseAlign(std::string_view value) {
  if (value == "left") return TextAlign::kLeft;
  if (value == "center") return TextAlign::kCenter;
  if (value == "right") return TextAlign::kRight;
  return std::nullopt;
}

class Parser {
 public:
  // Closes the last line even if it is empty, so empty markup still gives one line. Call it once,
  // at the end, since it moves the result out.
  RichText Finish() {
    BreakLine();
    return std::move(result_);
  }

  void AddText(std::string_view text) {
    auto& runs = line_.runs;
    if (!runs.empty()) {
      auto* last = std::get_if<TextRun>(&runs.back());
      // Text in an unchanged style joins the previous run, so a stray '<', which the scan adds
      // separately, does not split a run: "a<b" stays one.
      if (last && last->size == Size() && last->color == TopColor()) {
        last->text += text;
        return;
      }
    }
    runs.push_back(TextRun{std::string(text), Size(), TopColor()});
  }

  void BreakLine() {
    line_.end_size = Size();
    result_.lines.push_back(std::move(line_));
    // The new line starts with the alignment in force, and open sizes and colours carry over too,
    // as their stacks are left alone.
    line_ = RichLine{align_, {}, {}};
  }

  // Applies the tag written between '<' and '>'; false when it is not one we know.
  bool ApplyTag(std::string_view written) {
    const std::string tag = Lowercase(written);
    if (tag == "br") {
      BreakLine();
      return true;
    }
    if (tag == "/size") return Pop(sizes_);
    if (tag == "/color") return Pop(colors_);
    // The '#' stays in the value because ParseTagColor uses it to tell hex digits from a name.
    if (tag.starts_with('#')) return PushColor(tag);
    if (auto value = ValueOf(tag, "color")) return PushColor(*value);
    if (auto value = ValueOf(tag, "size")) {
      const std::optional<RunSize> size = ParseSize(*value);
      if (size) sizes_.push_back(*size);
      return size.has_value();
    }
    if (auto value = ValueOf(tag, "align")) {
      const std::optional<TextAlign> align = ParseAlign(*value);
      // Applies to the whole current line, including runs already added, and to later lines; the
      // last valid tag on a line wins.
      if (align) line_.align = align_ = align;
      return align.has_value();
    }
    if (auto value = ValueOf(tag, "sprite")) {
      const std::optional<int> index = ParseWhole<int>(*value);
      if (!index || *index < 0) return false;
      line_.runs.push_back(SpriteRun{*index, Size()});
      return true;
    }
    return false;
  }

 private:
  template <typename Stack>
  static bool Pop(Stack& stack) {
    // A closing tag with nothing open is refused and so appears as text.
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  bool PushColor(std::string_view value) {
    const std::optional<Color> color = ParseTagColor(value);
    if (color) colors_.push_back(*color);
    return color.has_value();
  }

  RunSize Size() const { return sizes_.empty() ? RunSize{} : sizes_.back(); }
  std::optional<Color> TopColor() const {
    return colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back());
  }

  RichText result_;
  RichLine line_;
  std::optional<TextAlign> align_;
  std::vector<RunSize> sizes_;
  std::vector<Color> colors_;
};

}  // namespace

RichText ParseRichText(std::string_view markup) {
  Parser parser;
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '\n') {
      parser.BreakLine();
      ++i;
      continue;
    }
    if (markup[i] == '<') {
      const std::size_t close = markup.find('>', i + 1);
      if (close != std::string_view::npos && Lowercase(markup.substr(i + 1, close - i - 1)) == kNoParse) {
        // Shown as written up to the closing tag, or to the end when it has none.
        const std::string rest = Lowercase(markup.substr(close + 1));
        // Without a closing tag find gives npos, which min turns into the length of the rest.
        const std::size_t end = std::min(rest.find(kNoParseEnd), rest.size());
        if (end > 0) parser.AddText(markup.substr(close + 1, end));
        // For "<noparse>a</noparse>", close is 8 and end is 1, so i becomes 8 + 1 + 1 + 10 = 20,
        // the end of the markup.
        i = close + 1 + end + (end < rest.size() ? kNoParseEnd.size() : 0);
        continue;
      }
      if (close != std::string_view::npos && parser.ApplyTag(markup.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    // Plain text, or a '<' that opens no tag we know, up to the next possible tag or line break.
    const std::size_t next = std::min(markup.find_first_of("<\n", i + 1), markup.size());
    // The search began at i + 1, so at least one character is consumed and the loop always
    // advances, even on a '<' that opens no tag.
    parser.AddText(markup.substr(i, next - i));
    i = next;
  }
  return parser.Finish();
}

std::string PlainText(std::string_view text) {
  std::string markup;
  markup.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // U+0080 to U+009F, the second set of control characters, are 0xC2 0x80-0x9F in UTF-8.
    const bool c1_control = byte == 0xC2 && i + 1 < text.size() &&
                            static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1_control) {
      markup += '?';
      // Skips the second byte of the pair, so the character gives one '?' and no stray byte.
      i += c1_control ? 1 : 0;
    } else if (byte == '<') {
      markup += "<noparse><";
      markup += kNoParseEnd;
    } else {
      markup += text[i];
    }
  }
  return markup;
}

}  // namespace platform
