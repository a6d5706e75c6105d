/*
 * Writes a run as bytes in base64url and reads it back. EncodeRunCode puts the fields in a fixed
 * order and closes them with a check; DecodeRunCode tests length, text, check, version and format
 * before ReadRunHead and ReadRunFrames take the rest from one shared ByteReader. Most fields carry
 * no label, so their position alone tells them apart, and the writer and the readers have to
 * change together. The first problem found ends the decoding with a fault and an error line.
 */
#include "app/run_code.h"

#include <algorithm>

#include "app/base64url.h"
#include "app/code_bytes.h"
#include "app/input_tape.h"
#include "platform/resources/resource_name.h"

namespace drift_app {
namespace {

using Project::Game::Day;

constexpr std::uint8_t kFormat = 1;
constexpr std::size_t kLongestVersion = 32;
constexpr std::size_t kLongestCarName = 64;
// More toggles of the menu's mode than any player makes before a race.
constexpr std::uint64_t kMostRivalSets = 1000;

bool IsCodeSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsCodeSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCodeSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The number of the last day whose year has four digits. ReadRunHead refuses a higher one before
// it is narrowed to int and turned into a date.
int LastDailyRoad() {
  return Project::Game::DailyRoadNumber(Day(std::chrono::year{9999} / 12 / 31));
}

// An event's varint: even for a game frame's change, odd for a frame of a pause.
std::uint64_t EventValue(long gap, const InputEvent& event) {
  // The low bit tells a pause from a game frame. A gap of 5 is written as 10 for a game frame, 21
  // for a paused frame in which the finger changes and 23 for one in which it stays.
  const auto frames = static_cast<std::uint64_t>(gap);
  if (!event.paused) return frames * 2;
  return frames * 4 + (event.flips ? 1 : 3);
}

DecodedCode Fault(CodeFault fault, std::string error) {
  DecodedCode decoded;
  decoded.fault = fault;
  decoded.error = std::move(error);
  return decoded;
}

// What a part of the code says wrong, if anything.
struct Problem {
  CodeFault fault = CodeFault::kNone;
  std::string error;
};
Problem Malformed(std::string error) {
  return {CodeFault::kMalformed, std::move(error)};
}

// The code's text: the fragment's "run=" of a link, or the whole text.
std::optional<std::string_view> CodeText(std::string_view text) {
  const std::size_t mark = text.find(Project::Game::kRunLinkMark);
  if (mark != std::string_view::npos) {
    text.remove_prefix(mark + Project::Game::kRunLinkMark.size());
    // With no '&' after the mark, find returns npos and substr keeps everything to the end;
    // "abc&x=1" gives "abc".
    return text.substr(0, text.find('&'));
  }
  // A '#' without the mark means a link with some other fragment, while text with no '#' is taken
  // whole as a code.
  if (text.find('#') != std::string_view::npos) return std::nullopt;
  return text;
}

// Reads the mode, the road, the car and the settings into `code`; the error names what is wrong.
Problem ReadRunHead(ByteReader& in, RunCode& code) {
  const auto mode = in.Byte();
  if (!mode) return Malformed("the code ends before its mode");
  // kDaily is the highest mode, so this one comparison refuses every unknown value before the
  // cast.
  if (*mode > static_cast<std::uint8_t>(CodeMode::kDaily))
    return Malformed("the code names a mode (" + std::to_string(*mode) + ") that the game does not have");
  code.mode = static_cast<CodeMode>(*mode);
  if (code.mode == CodeMode::kDaily) {
    const auto number = in.Varint(static_cast<std::uint64_t>(LastDailyRoad()));
    if (!number || *number < 1) return Malformed("the code names no daily road (Day 1 was 2027-01-01)");
    code.day = Project::Game::DayOfDailyRoad(static_cast<int>(*number));
    // The seed is worked out from the day, not read, so a code cannot pair a day with another
    // road.
    code.seed = Project::Game::DailyRoadSeed(code.day);
  } else {
    const auto seed = in.Varint(UINT64_MAX);
    if (!seed) return Malformed("the code ends before its road's seed");
    code.seed = *seed;
  }
  if (code.mode == CodeMode::kRace) {
    const auto sets = in.Varint(kMostRivalSets);
    if (!sets || *sets == 0) return Malformed("the code does not say which rivals stood on the grid");
    code.rival_sets = static_cast<int>(*sets);
  }
  const auto car = in.Text(kLongestCarName);
  if (!car || !platform::IsSafeResourceName(*car))
    return Malformed("the code names no car the game could have");
  code.settings.car = *car;
  const auto count = in.Varint(std::size(kPlaySettingFields));
  if (!count) return Malformed("the code's play settings are not readable");
  const PlaySettingField* next = std::begin(kPlaySettingFields);
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto tag = in.Varint(255);
    // The search goes on from the field after the last match, so tags must come in table order and
    // a repeated one is refused: for fields A, B, C, the tags A, C pass and C, A do not. An
    // unreadable tag matches nothing and is refused the same way.
    next =
        std::find_if(next, std::end(kPlaySettingFields), [&](const auto& f) { return tag && f.tag == *tag; });
    if (next == std::end(kPlaySettingFields))
      return Malformed("the code holds a play setting the game does not have");
    const auto value = in.Varint(static_cast<std::uint64_t>(next->most));
    // The encoder leaves out settings that are 0, so a 0 here is as wrong as a value above the
    // field's most.
    if (!value || *value == 0) return Malformed("the code holds a play setting out of its range");
    code.settings.*(next->value) = static_cast<int>(*value);
    ++next;
  }
  if (code.mode != CodeMode::kRace && code.settings.experience != 0)
    return Malformed("the code holds race experience for a run that is no race");
  return {};
}

Problem ReadRunFrames(ByteReader& in, RunCode& code) {
  // The bound is the most KeptMenuFrames returns for a long menu: 60 + 6 - 1 = 65.
  const auto menu = in.Varint(kLeadInFrames + kPhysicsCycleFrames - 1);
  if (!menu) return Malformed("the code does not say how long the menu ran before the run");
  code.menu_frames = static_cast<int>(*menu);
  const auto frames = in.Varint(UINT64_MAX);
  if (!frames) return Malformed("the code ends before the run's length");
  // Tested before the events are read, so an overlong run is reported as kTooLong and not as a
  // fault in its events. The limit of 108000 frames is shown as 108000 / 3600 = 30 minutes.
  if (*frames > static_cast<std::uint64_t>(kLongestRunFrames))
    return {CodeFault::kTooLong, "the code claims a run longer than the longest a code may hold (" +
                                     std::to_string(kLongestRunFrames / 3600) + " minutes)"};
  code.frames = static_cast<long>(*frames);
  const auto before = in.Byte();
  // Without a menu frame there is no frame before the run for the finger to be down in.
  if (!before || *before > 1 || (*before == 1 && code.menu_frames == 0))
    return Malformed("the code does not say where the finger was at the start");
  code.finger_down_before = *before == 1;
  // Every event takes at least a byte, so the count is bounded by what is left of the code.
  const auto count = in.Varint(in.left());
  if (!count) return Malformed("the code's finger events are not readable");
  code.events.reserve(static_cast<std::size_t>(*count));
  long frame = 0;
  const InputEvent* previous = nullptr;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto value = in.Varint(static_cast<std::uint64_t>(kLongestRunFrames) * 4 + 3);
    if (!value) return Malformed("the code's finger events are not readable");
    InputEvent event;
    // Undoes EventValue: 10 is a change 5 game frames on, 21 a paused change and 23 a paused frame
    // without one. In an unpaused event the second bit belongs to the gap, so flips looks at it
    // only when paused is set.
    event.paused = *value & 1;
    event.flips = !event.paused || (*value & 2) == 0;
    const long gap = static_cast<long>(event.paused ? *value / 4 : *value / 2);
    event.frame = frame += gap;
    // A pause comes before a game frame, after the first; a game frame changes the finger once; a
    // pause's frames after its first are kept only for a change.
    const bool same_frame = previous && gap == 0;
    // Events of one frame number run from the pause to the game frame it precedes. At frame 7, a
    // pause's first frame, a paused change and then the game frame's change are accepted, but
    // nothing may follow that last one. The first event has no previous, so its gap of 0 simply
    // means frame 0.
    const bool after_game_frame = same_frame && !previous->paused;
    const bool stays_late = same_frame && event.paused && !event.flips;
    if (frame >= code.frames || (event.paused && frame == 0) || after_game_frame || stays_late)
      return Malformed("the code's finger events do not fit its run");
    code.events.push_back(event);
    previous = &code.events.back();
  }
  return {};
}

}  // namespace

int KeptMenuFrames(long menu_frames) {
  if (menu_frames <= kLeadInFrames) return static_cast<int>(menu_frames);
  // Keeps the second and the position within the 6-frame cycle: 200 frames become 60 + 140 % 6 =
  // 62, and 62 stays 62.
  return kLeadInFrames + static_cast<int>((menu_frames - kLeadInFrames) % kPhysicsCycleFrames);
}

const char* ModeName(CodeMode mode) {
  switch (mode) {
    case CodeMode::kRace:
      return "race";
    case CodeMode::kDaily:
      return "daily";
    case CodeMode::kSolo:
      break;
  }
  return "solo";
}

std::string EncodeRunCode(const RunCode& code) {
  ByteWriter out;
  out.Byte(kFormat);
  out.Text(code.version);
  out.Byte(static_cast<std::uint8_t>(code.mode));
  if (code.mode == CodeMode::kDaily)
    out.Varint(static_cast<std::uint64_t>(Project::Game::DailyRoadNumber(code.day)));
  else
    out.Varint(code.seed);
  if (code.mode == CodeMode::kRace) out.Varint(static_cast<std::uint64_t>(code.rival_sets));
  out.Text(code.settings.car);
  // The count is written ahead of the settings, so the nonzero ones are gathered first. They stay
  // in table order, which ReadRunHead relies on.
  std::vector<const PlaySettingField*> given;
  for (const PlaySettingField& field : kPlaySettingFields)
    if (code.settings.*(field.value) != 0) given.push_back(&field);
  out.Varint(given.size());
  for (const PlaySettingField* field : given) {
    out.Varint(field->tag);
    out.Varint(static_cast<std::uint64_t>(code.settings.*(field->value)));
  }
  out.Varint(static_cast<std::uint64_t>(code.menu_frames));
  out.Varint(static_cast<std::uint64_t>(code.frames));
  out.Byte(code.finger_down_before ? 1 : 0);
  out.Varint(code.events.size());
  long frame = 0;
  for (const InputEvent& event : code.events) {
    // The gap counts from the event before, so events at frames 100 and 130 are written with gaps
    // of 100 and 30. The events must already be in frame order, as a negative gap would wrap to a
    // huge number.
    out.Varint(EventValue(event.frame - frame, event));
    frame = event.frame;
  }
  // Comes after the last field, because the decoder expects exactly the check's bytes to remain
  // once the events are read.
  out.Check();
  return EncodeBase64Url(out.bytes());
}

DecodedCode DecodeRunCode(std::string_view code_or_link) {
  const std::string_view given = Trimmed(code_or_link);
  if (given.size() > kLongestCodeText)
    return Fault(CodeFault::kTooLong, "the code is " + std::to_string(given.size()) +
                                          " characters long, and no run's code is longer than " +
                                          std::to_string(kLongestCodeText));
  const std::optional<std::string_view> text = CodeText(given);
  if (!text) return Fault(CodeFault::kMalformed, "the link holds no run code (#run=...)");
  if (text->empty()) return Fault(CodeFault::kMalformed, "there is no run code");
  const std::optional<Bytes> bytes = DecodeBase64Url(*text);
  if (!bytes)
    return Fault(CodeFault::kMalformed,
                 "the run code is cut short or holds a character no run code has (A-Z, a-z, 0-9, - and _)");
  // Tested before any field is read, so a damaged code is reported as damaged and not as, say, an
  // unknown mode.
  if (!HasGoodCheck(*bytes))
    return Fault(CodeFault::kMalformed,
                 "the run code is damaged or cut short: its check value does not match");
  ByteReader in(*bytes);
  DecodedCode decoded;
  RunCode& code = decoded.code;
  const auto format = in.Byte();
  const auto version = in.Text(kLongestVersion);
  if (!format || !version) return Fault(CodeFault::kMalformed, "the run code is too short to name a version");
  code.version = *version;
  // Compared before the format and the remaining fields are interpreted, so a code of another
  // version gets kOtherVersion whatever follows. This result keeps the version it read, which
  // CheckRunCode passes on.
  if (code.version != GameVersion()) {
    decoded.fault = CodeFault::kOtherVersion;
    decoded.error = "the run was played on version " + platform::PrintableName(code.version) +
                    " of the game, and this is version " + GameVersion() +
                    ", which would not replay it the same";
    return decoded;
  }
  if (*format != kFormat)
    return Fault(CodeFault::kMalformed, "the run code is of a format this game does not read");
  Problem problem = ReadRunHead(in, code);
  if (problem.fault == CodeFault::kNone) problem = ReadRunFrames(in, code);
  // in.left() still counts the check's bytes, so exactly those must remain. More means extra data,
  // and fewer means the fields ran into the check.
  if (problem.fault == CodeFault::kNone && in.left() != kCheckBytes)
    problem = Malformed("the code holds more than a run");
  // Builds a new result, so the fields read before the problem are dropped and the caller gets a
  // default RunCode.
  if (problem.fault != CodeFault::kNone) return Fault(problem.fault, problem.error);
  return decoded;
}

}  // namespace drift_app
