/*
 * Reads, writes and replays recordings in one text format, shared by the reader at the top and the
 * recorder below, so a change to either must be matched in the other. ReadTape opens the file and
 * lets ReadTapeLines check the header, then sort each later line into a stored value, an end line
 * or a frame; the first bad line stops the reading with its number in the message. TapeRecorder
 * writes the header when built, stored values and a frame line in BeginFrame, and the end line in
 * Finish; its first failure silences all later writes.
 */
#include "app/input_tape.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/resources/resource_name.h"
#include "platform/scene/scene.h"

namespace drift_app {
namespace {

// The value of " KEY=" in the header, up to the next space; nullopt when the header has none.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view key) {
  // The leading space keeps a key from matching the tail of a longer one. In "drift-input 3 seed=7
  // version=2" the marker " seed=" is found at 13, so the value starts at 19 and stops before the
  // next space; for the last field find gives npos and substr stops at the header's end.
  const std::string marker = " " + std::string(key) + "=";
  const std::size_t at = header.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + marker.size();
  return header.substr(start, header.find(' ', start) - start);
}

template <class T>
bool WholeNumber(std::string_view text, T& number) {
  const char* last = text.data() + text.size();
  // from_chars takes no leading blanks or plus sign and fails on overflow; comparing end with last
  // also refuses a number with something after it, such as "12px".
  const auto [end, error] = std::from_chars(text.data(), last, number);
  return error == std::errc() && end == last && !text.empty();
}

// The seed as the recorder wrote it: digits only, within the seed's range (a "-1" would wrap).
bool ReadSeed(std::string_view header, Tape& tape) {
  const auto seed = HeaderField(header, "seed");
  return seed && WholeNumber(*seed, tape.seed);
}

// "drift-input 1 seed=N", or formats 2 and 3 with the version and the view's size as well.
bool ReadHeader(std::string_view header, Tape& tape) {
  tape.format = 1;
  if (header.starts_with("drift-input 1 seed=")) return true;
  const bool later = header.starts_with("drift-input 2 ") || header.starts_with("drift-input 3 ");
  const auto version = HeaderField(header, "version");
  if (!later || !version || version->empty() || !HeaderField(header, "screen")) return false;
  tape.format = header[12] - '0';
  tape.version = *version;
  tape.fresh_roads = HeaderField(header, "roads") == "fresh";
  if (const auto day = HeaderField(header, "day")) tape.day = Project::Game::ParseDay(*day);
  return true;
}

// The view's size, "WxH", within the sizes a window may have (options.h).
bool ReadScreen(std::string_view header, Tape& tape) {
  // The optional can be dereferenced because ReadHeader has already refused a format 2 or 3 header
  // without this field; a format 1 tape must not come here.
  const std::string_view size = *HeaderField(header, "screen");
  const std::size_t x = size.find('x');
  long long width = 0, height = 0;
  if (x == std::string_view::npos || !WholeNumber(size.substr(0, x), width) ||
      !WholeNumber(size.substr(x + 1), height) || !IsViewSize(width, height))
    return false;
  tape.screen = {static_cast<float>(width), static_cast<float>(height)};
  return true;
}

// One line of at most kLongestTapeLine bytes, without its end; `whole` says whether it had one.
bool ReadLine(std::istream& in, std::string& line, bool& whole, bool& too_long) {
  line.clear();
  whole = too_long = false;
  for (std::streambuf* buffer = in.rdbuf();;) {
    const int c = buffer->sbumpc();
    // Bytes left without a newline still count as a line, with whole false, so the caller can
    // report the cut; only an empty rest ends the caller's loop.
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return whole = true;
    // The newline is tested first, so a line of exactly the limit passes, and one byte more is
    // refused before it is stored.
    if (line.size() == kLongestTapeLine) return too_long = true;
    line.push_back(static_cast<char>(c));
  }
}

// "store KEY int N" or "store KEY string "TEXT"", after the word "store".
bool ReadStored(std::istringstream& fields, Tape& tape) {
  std::string key, kind;
  if (!(fields >> key >> kind)) return false;
  if (kind == "int") {
    int value = 0;
    if (!(fields >> value)) return false;
    tape.progress.emplace_back(key, value);
  } else if (kind == "string") {
    std::string rest;
    std::getline(fields >> std::ws, rest);
    // With exceptions off, malformed JSON comes back as a discarded value, which the string test
    // refuses just as it does a number or an object.
    const nlohmann::json text = nlohmann::json::parse(rest, nullptr, false);
    if (!text.is_string()) return false;
    tape.progress.emplace_back(key, text.get<std::string>());
  } else {
    return false;
  }
  return fields.eof() || (fields >> std::ws).eof();
}

bool ReadFrame(std::istringstream& fields, Tape& tape) {
  int down = 0;
  TapeFrame f;
  if (!(fields >> down >> f.sample.position.x >> f.sample.position.y >> f.dt) || (down != 0 && down != 1) ||
      !std::isfinite(f.dt) || f.dt <= 0 || f.dt > 1)
    return false;
  f.sample.down = down == 1;
  tape.frames.push_back(f);
  return true;
}

}  // namespace

const char* GameVersion() {
  return DRIFT_GAME_VERSION;
}

namespace {

std::optional<Tape> ReadTapeLines(std::istream& in, const std::string& shown, std::string& error) {
  const auto fail = [&](int number, const std::string& what) {
    error = shown + ": line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  Tape tape;
  std::string line;
  bool whole = false, too_long = false;
  ReadLine(in, line, whole, too_long);
  if (too_long) return fail(1, "longer than " + std::to_string(kLongestTapeLine) + " bytes");
  if (!ReadHeader(line, tape)) return fail(1, "not a drift input recording");
  if (!ReadSeed(line, tape)) return fail(1, "the seed is not a number from 0 to 18446744073709551615");
  if (tape.format >= 2 && !ReadScreen(line, tape))
    return fail(1, "the view's size " + platform::PrintableName(*HeaderField(line, "screen")) +
                       " is not from " + std::to_string(kSmallestSide) + "x" + std::to_string(kSmallestSide) +
                       " to " + std::to_string(kLargestSide) + "x" + std::to_string(kLargestSide));
  std::optional<std::size_t> end_count;  // the frames the recorder wrote, from its last line
  // Counts lines from 1, the header being the first, and ends one past the last line read. With a
  // header, two frames and an end line it stops at 5, so a wrong frame count is reported at 4, the
  // end line itself.
  int number = 2;
  for (; ReadLine(in, line, whole, too_long); ++number) {
    if (too_long) return fail(number, "longer than " + std::to_string(kLongestTapeLine) + " bytes");
    if (!whole) return fail(number, "cut short: the recording ends in the middle of a line");
    if (end_count) return fail(number, "a line after the recording's end");
    if (tape.frames.size() == kMostTapeFrames)
      return fail(number, "more than " + std::to_string(kMostTapeFrames) + " frames (a day at 240 a second)");
    std::istringstream fields(line);
    const bool stored = tape.format >= 2 && line.starts_with("store ");
    const bool end = tape.format >= 3 && line.starts_with("end ");
    // Skips the word and its space, 6 characters for "store " and 4 for "end ". A format that
    // lacks the word leaves its flag false, so the line is tried as a frame and refused.
    if (stored || end) fields.ignore(stored ? 6 : 4);
    std::size_t count = 0;
    if (end && fields >> count && (fields >> std::ws).eof()) {
      end_count = count;
      continue;
    }
    if (!(stored ? ReadStored(fields, tape) : !end && ReadFrame(fields, tape))) {
      return fail(number, stored ? "expected \"store KEY int N\" or \"store KEY string \\\"TEXT\\\"\""
                          : end  ? "expected \"end FRAMES\""
                                 : "expected \"DOWN X Y DT\"");
    }
  }
  // Only a recording that was closed properly ends with its length.
  if (tape.format >= 3 && !end_count)
    return fail(number, "cut short: the recording ends before its end line");
  if (end_count && *end_count != tape.frames.size())
    return fail(number - 1, "the recording says it holds " + std::to_string(*end_count) +
                                " frames, and it holds " + std::to_string(tape.frames.size()));
  if (tape.frames.empty()) return fail(number, "the recording holds no frames");
  return tape;
}

}  // namespace

std::optional<Tape> ReadTape(const std::string& path, std::string& error) {
  const std::string shown = platform::PrintableName(path);
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input recording " + shown;
    return std::nullopt;
  }
  // The file's buffer is read directly, and says so by throwing when reading fails (a folder, a
  // disk that fails).
  try {
    return ReadTapeLines(in, shown, error);
  } catch (const std::ios_base::failure& failure) {
    error = "cannot read the input recording " + shown + ": " + failure.code().message();
    return std::nullopt;
  }
}

TapeRecorder::TapeRecorder(const platform::Input& input, TapedStore& store, unsigned long long seed,
                           platform::Vec2 screen, const std::string& path, const std::string& road)
    : input_(input), store_(store), path_(path), file_(path) {
  if (!file_.get()) {
    Fail();
    return;
  }
  Put("drift-input 3 seed=" + std::to_string(seed) + " version=" + GameVersion() +
      " screen=" + std::to_string(static_cast<int>(screen.x)) + "x" +
      std::to_string(static_cast<int>(screen.y)) + (road.empty() ? "" : " " + road));
}

bool TapeRecorder::Finish() {
  // Only the first call can succeed; a second returns false even after a recording that was kept.
  if (!file_.get() || finished_) return false;
  finished_ = true;
  // These lines must come before the end line, since the reader refuses anything after it.
  WriteStored(true);
  Put("end " + std::to_string(frames_));
  if (!failed_ && !file_.Commit()) Fail();
  return !failed_;
}

void TapeRecorder::Put(const std::string& line) {
  if (failed_ || !file_.get()) return;
  if (std::fputs(line.c_str(), file_.get()) < 0 || std::fputc('\n', file_.get()) < 0) Fail();
}

void TapeRecorder::Fail() {
  if (failed_) return;
  failed_ = true;
  // strerror needs a real code: the file's own error comes first, then errno, and EIO when both
  // are zero.
  const int error = file_.error() ? file_.error() : errno ? errno : EIO;
  std::string what =
      "cannot write the input recording " + platform::PrintableName(path_) + ": " + std::strerror(error);
  // Nothing was written when the file could not even be made.
  if (file_.get() || finished_)
    what += file_.keeps_place() ? "; the recording is not kept" : "; the recording is cut short";
  platform::LogNotice(what);
}

// The JSON dump escapes quotes and newlines, so a text value stays on its one line and ReadStored
// gets it back whole.
void TapeRecorder::WriteStored(bool all) {
  for (const auto& [key, value] : store_.TakeNoted(all)) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
      Put("store " + key + " int " + std::to_string(*number));
    else if (const auto* text = std::get_if<std::string>(&value))
      Put("store " + key + " string " + nlohmann::json(*text).dump());
  }
}

void TapeRecorder::BeginFrame(platform::Scene& scene) {
  if (!file_.get()) return;
  // What the session has seen of the store so far, from the scene's start on.
  WriteStored(false);
  const platform::PointerSample s = input_.last_sample();
  // Nine digits keep every float exactly, so a replay sees the very same numbers.
  char frame[96];
  // Each float takes at most 15 characters, as in -1.17549435e-38, so a line needs at most 1 + 3 *
  // 16 = 49 and the buffer has room to spare.
  std::snprintf(frame, sizeof frame, "%d %.9g %.9g %.9g", s.down ? 1 : 0, s.position.x, s.position.y,
                scene.time().frame_delta);
  Put(frame);
  ++frames_;
}

// Ignores the frame number and uses up one frame per call, so next_dt() must be read before the
// call to get the length that belongs to this sample, as HeadlessSession::Turn does.
platform::PointerSample TapePlayer::Sample(long) {
  if (done()) return {};
  return tape_.frames[next_++].sample;
}

}  // namespace drift_app
