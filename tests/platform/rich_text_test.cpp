/*
 * Checks the rich text parser through a compact text form: markup goes through ParseRichText,
 * Describe flattens the resulting lines and runs into one string, and that string is compared with
 * the expected one. The tables of markup and expected text all feed one parameterized test, so a
 * new case is just a new row. Two further tests read the parsed structure directly: one sends raw
 * strings through PlainText first, the other feeds seeded random input and checks only general
 * limits. The expected strings depend on the exact output of the Describe functions, so a change
 * to that notation means updating the tables.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <sstream>

namespace platform {
namespace {

std::string Describe(RunSize size) {
  std::ostringstream out;
  // A relative size is held as a fraction, so 0.5 prints as "50%", while an absolute 12.5 prints
  // as "12.5".
  if (size.relative) {
    out << size.value * 100 << '%';
  } else {
    out << size.value;
  }
  return out.str();
}

char AlignMark(std::optional<TextAlign> align) {
  if (!align) return '_';
  switch (*align) {
    case TextAlign::kLeft:
      return '<';
    case TextAlign::kCenter:
      return '=';
    case TextAlign::kRight:
      return '>';
  }
  // Reached only by a value outside the three enumerators; the mark matches no expected string, so
  // such a case fails visibly.
  return '?';
}

// A line reads: alignment ('_' = the label's own, '<' left, '=' centre, '>' right), its runs
// ("text"@size#RRGGBBAA, sprite0@size; defaults left out), and end@size when the line ends on a
// size other than the label's own. Lines are joined by " | ".
std::string Describe(const RichText& text) {
  std::string out;
  for (const RichLine& line : text.lines) {
    // Testing for an empty string is enough to find the first line, because each line writes at
    // least its alignment mark, even one without runs.
    if (!out.empty()) out += " | ";
    out += AlignMark(line.align);
    for (const RichRun& run : line.runs) {
      RunSize size;
      if (const auto* sprite = std::get_if<SpriteRun>(&run)) {
        out += " sprite" + std::to_string(sprite->index);
        size = sprite->size;
      } else {
        // std::get throws if the run is neither a sprite nor text, so a new kind of run must be
        // handled here too.
        const auto& words = std::get<TextRun>(run);
        out += " \"" + words.text + '"';
        size = words.size;
      }
      if (size != RunSize{}) out += '@' + Describe(size);
      if (const auto* words = std::get_if<TextRun>(&run); words && words->color) {
        const Color& c = *words->color;
        // Holds '#', eight hex digits and the terminating null, which fits as long as each channel
        // lies in 0 to 1.
        char hex[10];
        // Rounds rather than truncates, so that a byte stored as a float fraction comes back
        // unchanged: 128/255 gives 80 again, not 7F.
        const auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        out += hex;
      }
    }
    if (line.end_size != RunSize{}) out += " end@" + Describe(line.end_size);
  }
  return out;
}

struct Case {
  const char* markup;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. It
// makes parameter listings show the markup instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << '"' << c.markup << '"';
}

class RichTextTable : public testing::TestWithParam<Case> {};

TEST_P(RichTextTable, ParsesToExpectedLines) {
  EXPECT_EQ(Describe(ParseRichText(GetParam().markup)), GetParam().expected) << GetParam().markup;
}

// An open size carries over a line break. In the "High Score" row, size 15 opens on a second line
// that has no runs, which gives "end@15"; size 60 then opens on the third and is still open at its
// end.
const Case kGameLabels[] = {
    Case{"PERFECT x3", R"(_ "PERFECT x3")"},
    Case{"", "_"},
    Case{"Level<br><size=60><align=center>3", R"(_ "Level" | = "3"@60 end@60)"},
    Case{"High Score<br><size=15><br><size=60><align=center>12",
         R"(_ "High Score" | _ end@15 | = "12"@60 end@60)"},
    Case{"<size=100>25</size><br><size=50><sprite=0>20</size>", R"(_ "25"@100 | _ sprite0@50 "20"@50)"},
    Case{"+25xp    <#F59F12>/</color>     +90", R"(_ "+25xp    " "/"#F59F12FF "     +90")"},
};
INSTANTIATE_TEST_SUITE_P(GameLabels, RichTextTable, testing::ValuesIn(kGameLabels));

// Closing a tag returns to the enclosing value: after 20 and 30, the first </size> gives 20 and
// the second the label's own size. Alignment covers its whole line wherever the tag stands, and
// carries to the next line until changed. Six-digit colours get alpha FF.
const Case kTags[] = {
    Case{"a\nb", R"(_ "a" | _ "b")"},
    Case{"a<BR>b", R"(_ "a" | _ "b")"},
    Case{"<size=50%>a<size=12.5>b<size=40px>c", R"(_ "a"@50% "b"@12.5 "c"@40 end@40)"},
    Case{"a<size=20>b<size=30>c</size>d</size>e", R"(_ "a" "b"@20 "c"@30 "d"@20 "e")"},
    Case{"a<align=right>b<br>c<align=left>", R"(> "ab" | < "c")"},
    Case{"<align=center>a<br><align=left>b<br>c", R"(= "a" | < "b" | < "c")"},
    Case{"<color=red>a<color=#00FF0080>b</color>c</color>d",
         R"(_ "a"#FF0000FF "b"#00FF0080 "c"#FF0000FF "d")"},
    Case{"<COLOR=Yellow>a<color=\"blue\">b<#ffffff>c", R"(_ "a"#FFFF00FF "b"#0000FFFF "c"#FFFFFFFF)"},
    Case{"<color=orange>a<color=white>b<color=black>c<color=green>d",
         R"(_ "a"#FF8000FF "b"#FFFFFFFF "c"#000000FF "d"#00FF00FF)"},
    Case{"<#F59F12><size=30>x<br>y", R"(_ "x"@30#F59F12FF end@30 | _ "y"@30#F59F12FF end@30)"},
    Case{"<sprite=12><sprite=0>", "_ sprite12 sprite0"},
};
INSTANTIATE_TEST_SUITE_P(Tags, RichTextTable, testing::ValuesIn(kTags));

// A tag we do not know, or one written wrongly, shows exactly as typed.
const Case kBrokenTags[] = {
    Case{"<size=abc>x", R"(_ "<size=abc>x")"},
    Case{"<size=", R"(_ "<size=")"},
    Case{"<size=>x", R"(_ "<size=>x")"},
    Case{"<size>x", R"(_ "<size>x")"},
    Case{"<size=0>x<size=-5>y<size=1e9>z<size=nan>", R"(_ "<size=0>x<size=-5>y<size=1e9>z<size=nan>")"},
    Case{"<size=60>a<", R"(_ "a<"@60 end@60)"},
    Case{"a < b", R"(_ "a < b")"},
    Case{"</size>a", R"(_ "</size>a")"},
    Case{"<size=20></size></size>", R"(_ "</size>")"},
    Case{"</color>", R"(_ "</color>")"},
    Case{"<sprite=-1><sprite=x><sprite=><sprite=1.5>", R"(_ "<sprite=-1><sprite=x><sprite=><sprite=1.5>")"},
    Case{"<#GGGGGG><#FFF><#F59F12F><color=purple><color=#12>",
         R"(_ "<#GGGGGG><#FFF><#F59F12F><color=purple><color=#12>")"},
    Case{"<align=middle>a", R"(_ "<align=middle>a")"},
    Case{"<b>bold</b>", R"(_ "<b>bold</b>")"},
    Case{"<>", R"(_ "<>")"},
    Case{"<br", R"(_ "<br")"},
    Case{"<<br>", R"(_ "<" | _)"},
    Case{"<a<br>b", R"(_ "<a" | _ "b")"},
    Case{"<size=20 >x", R"(_ "<size=20 >x")"},
};
// A rejected '<' does not swallow what follows: in "<<br>" the first is text and the break still
// works. A closing tag counts only while something is open, so the second </size> after a single
// <size=20> is shown.
INSTANTIATE_TEST_SUITE_P(BrokenTags, RichTextTable, testing::ValuesIn(kBrokenTags));

// Inside <noparse> everything shows as written, up to its closing tag or the end.
const Case kNoParse[] = {
    Case{"<noparse><size=200>x</noparse>y", R"(_ "<size=200>xy")"},
    Case{"<size=30><NOPARSE><br></NoParse>a", R"(_ "<br>a"@30 end@30)"},
    Case{"a<noparse><#FF0000>b", R"(_ "a<#FF0000>b")"},
    Case{"<noparse></noparse>", "_"},
};
// Text from either side of a noparse tag joins into one run, as in "<size=200>xy", and an empty
// pair leaves no run at all.
INSTANTIATE_TEST_SUITE_P(NoParse, RichTextTable, testing::ValuesIn(kNoParse));

// A player's name shows as its own characters whatever it holds: tags, a closing </noparse>, line
// breaks and control characters (shown as '?') never become markup.
TEST(PlainText, ShowsAnyTextAsWritten) {
  // Control characters are replaced per character, not per byte: the two bytes C2 85 become one
  // '?', while C3 AB, an ordinary letter, passes through.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Ann", "Ann"},
      {"<size=200>x", "<size=200>x"},
      {"<#FF0000>red</color><br>", "<#FF0000>red</color><br>"},
      {"a</noparse><size=9>b", "a</noparse><size=9>b"},
      {"<noparse>", "<noparse>"},
      {"tab\there\nand\x7f", "tab?here?and?"},
      {"c1:\xc2\x85.", "c1:?."},
      {"Zo\xc3\xab", "Zo\xc3\xab"},
  };
  for (const auto& c : cases) {
    const RichText parsed = ParseRichText(PlainText(c.text));
    // Must stop the test on failure, since lines[0] is read next.
    ASSERT_EQ(parsed.lines.size(), 1u) << c.text;
    std::string shown;
    for (const RichRun& run : parsed.lines[0].runs) {
      const auto& words = std::get<TextRun>(run);
      EXPECT_EQ(words.size, RunSize{}) << c.text;
      EXPECT_FALSE(words.color) << c.text;
      // Runs are joined before comparing, so the test does not fix how many runs the text is split
      // into.
      shown += words.text;
    }
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

// Random tag-like strings must always parse into at least one line without empty runs or
// more text than was given.
TEST(RichTextFuzz, RandomTagSoupNeverBreaksTheParser) {
  static constexpr char kAlphabet[] = "<>/=#%.-\n0123456789abcdefsizebrcolorspritealign";
  // The fixed seed repeats the same inputs on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 random(1234);
  // Both bounds are inclusive and sizeof counts the terminating null, so the last real character
  // is at sizeof - 2.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 20000; ++round) {
    std::string markup;
    for (int n = length(random); n > 0; --n) markup += kAlphabet[pick(random)];
    const RichText text = ParseRichText(markup);
    ASSERT_FALSE(text.lines.empty()) << markup;
    std::size_t shown = 0;
    for (const RichLine& line : text.lines) {
      for (const RichRun& run : line.runs) {
        if (const auto* words = std::get_if<TextRun>(&run)) {
          ASSERT_FALSE(words->text.empty()) << markup;
          shown += words->text.size();
        }
      }
    }
    // Only an upper bound holds here, because recognized tags and line breaks add no text; sprites
    // are not counted.
    ASSERT_LE(shown, markup.size()) << markup;
  }
}

}  // namespace
}  // namespace platform
