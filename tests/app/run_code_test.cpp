// A run's code as text: what it holds comes back whole, and anything that is not a code this
// version wrote (damaged, cut short, of another version, too long, naming what does not exist) is
// refused with one line saying why.
#include "app/run_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "app/base64url.h"
#include "app/code_bytes.h"
#include "app/input_tape.h"

namespace run_code_test {

using drift_app::ByteWriter;
using drift_app::CodeFault;
using drift_app::CodeMode;
using drift_app::DecodeRunCode;
using drift_app::EncodeRunCode;
using drift_app::RunCode;

RunCode ARace() {
  RunCode code;
  code.version = drift_app::GameVersion();
  code.mode = CodeMode::kRace;
  code.seed = 18446744073709551615ull;
  code.rival_sets = 3;
  code.settings.car = "3taxi";
  code.settings.experience = 1234;
  code.menu_frames = 63;
  code.frames = 9000;
  code.finger_down_before = true;
  // A change in the run's first frame, a pause that begins with the finger as it was, a release in
  // it and a press on the frame the clock starts again.
  code.events = {{0, false, true}, {40, false, true}, {41, true, false},
                 {41, true, true}, {41, false, true}, {8999, false, true}};
  return code;
}

RunCode ADailyRun() {
  RunCode code;
  code.version = drift_app::GameVersion();
  code.mode = CodeMode::kDaily;
  code.day = *Project::Game::ParseDay("2027-03-14");
  code.seed = Project::Game::DailyRoadSeed(code.day);
  code.menu_frames = 12;
  code.frames = 600;
  code.events = {{30, false, true}, {70, false, true}};
  return code;
}

TEST(RunCodeText, GivesBackWhatItHolds) {
  for (const RunCode& code : {ARace(), ADailyRun()}) {
    const std::string text = EncodeRunCode(code);
    const auto decoded = DecodeRunCode(text);
    ASSERT_EQ(decoded.fault, CodeFault::kNone) << decoded.error;
    EXPECT_EQ(decoded.code, code);
    // As a link, with the spaces a chat message puts round it.
    const auto linked =
        DecodeRunCode("  " + Project::Game::RunLink("https://drift.example/play/", text) + "\n");
    EXPECT_EQ(linked.fault, CodeFault::kNone) << linked.error;
    EXPECT_EQ(linked.code, code);
    EXPECT_EQ(DecodeRunCode("https://drift.example/#run=" + text + "&from=chat").code, code);
  }
}

TEST(RunCodeText, EveryCharacterAlteredOrCutIsRefused) {
  const std::string text = EncodeRunCode(ARace());
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (const char c : kAlphabet) {
      if (c == text[at]) continue;
      std::string altered = text;
      altered[at] = c;
      const auto decoded = DecodeRunCode(altered);
      ASSERT_EQ(decoded.fault, CodeFault::kMalformed) << "character " << at << " as " << c;
      ASSERT_FALSE(decoded.error.empty());
      ASSERT_EQ(decoded.error.find('\n'), std::string::npos);
    }
  }
  for (std::size_t length = 0; length < text.size(); ++length)
    ASSERT_EQ(DecodeRunCode(text.substr(0, length)).fault, CodeFault::kMalformed) << "cut to " << length;
}

// Bytes as a code would have them: the format, a version, then `rest`, with a good check value.
std::string Crafted(const std::string& version, const std::function<void(ByteWriter&)>& rest) {
  ByteWriter out;
  out.Byte(1);
  out.Text(version);
  rest(out);
  out.Check();
  return drift_app::EncodeBase64Url(out.bytes());
}

// A solo run's head up to the menu's frames, with the given mode byte and car.
std::function<void(ByteWriter&)> Head(std::uint8_t mode, const std::string& car) {
  return [=](ByteWriter& out) {
    out.Byte(mode);
    out.Varint(7);  // the seed
    out.Text(car);
    out.Varint(0);  // no play settings
  };
}

// A solo run of `frames` game frames whose code ends in these bytes where its events are.
std::string SoloEnding(long frames, std::initializer_list<std::uint8_t> events,
                       const std::string& version = drift_app::GameVersion()) {
  return Crafted(version, [=](ByteWriter& out) {
    Head(0, "0default")(out);
    out.Varint(60);
    out.Varint(static_cast<std::uint64_t>(frames));
    out.Byte(0);
    for (const std::uint8_t byte : events) out.Byte(byte);
  });
}

TEST(RunCodeText, RefusesWhatNoRunOfThisVersionCouldBe) {
  struct Case {
    const char* what;
    std::string text;
    CodeFault fault;
    const char* says;
  } cases[] = {
      {"another version", SoloEnding(100, {0}, "0.1"), CodeFault::kOtherVersion, "version 0.1"},
      {"a mode the game lacks", Crafted(drift_app::GameVersion(), Head(7, "0default")), CodeFault::kMalformed,
       "mode (7)"},
      {"a car name that is a path", Crafted(drift_app::GameVersion(), Head(0, "../x")), CodeFault::kMalformed,
       "car"},
      {"a run longer than any", SoloEnding(drift_app::kLongestRunFrames + 1, {0}), CodeFault::kTooLong,
       "30 minutes"},
      // Event counts and values are varints: 200 frames doubled is 0xc8 0x01.
      {"an event after the run's end", SoloEnding(100, {1, 0xc8, 0x01}), CodeFault::kMalformed, "do not fit"},
      {"two changes in one frame", SoloEnding(100, {2, 2 * 5, 0}), CodeFault::kMalformed, "do not fit"},
      {"more events than bytes", SoloEnding(100, {0xe7, 0x07}), CodeFault::kMalformed, "not readable"},
      {"a number spelt long", SoloEnding(100, {0x80, 0x00}), CodeFault::kMalformed, "not readable"},
      {"bytes after the run", SoloEnding(100, {0, 9}), CodeFault::kMalformed, "more than a run"},
      {"a text of absurd length", std::string(1 << 20, 'A'), CodeFault::kTooLong, "characters long"},
      {"characters no code has", "AQM+MC4y", CodeFault::kMalformed, "character"},
      {"a link without a run", "https://drift.example/#board", CodeFault::kMalformed, "#run="},
      {"nothing", "  \n", CodeFault::kMalformed, "no run code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto decoded = DecodeRunCode(c.text);
    EXPECT_EQ(decoded.fault, c.fault);
    EXPECT_NE(decoded.error.find(c.says), std::string::npos) << decoded.error;
    EXPECT_EQ(decoded.error.find('\n'), std::string::npos) << decoded.error;
  }
  EXPECT_NE(DecodeRunCode(SoloEnding(100, {0}, "0.1")).error.find(drift_app::GameVersion()),
            std::string::npos)
      << "another version's refusal names both";
}

TEST(CodeBytes, Base64UrlAndCrcAreTheStandardOnes) {
  const auto bytes = [](std::string_view text) { return drift_app::Bytes(text.begin(), text.end()); };
  // RFC 4648's test vectors, without padding, and the two characters a URL keeps.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(drift_app::EncodeBase64Url(bytes(plain)), encoded);
    EXPECT_EQ(drift_app::DecodeBase64Url(encoded), bytes(plain));
  }
  EXPECT_FALSE(drift_app::DecodeBase64Url("Zh")) << "unused bits set: another spelling of \"f\"";
  EXPECT_FALSE(drift_app::DecodeBase64Url("Zm9vY")) << "no encoding is that long";
  const drift_app::Bytes check = bytes("123456789");
  EXPECT_EQ(drift_app::Crc32(check.data(), check.size()), 0xCBF43926u);
}

}  // namespace run_code_test
