#pragma once
// A run as a code: everything its replay depends on in a few hundred characters of base64url. The
// bytes are, in order: the format (1); the game's version; the mode (solo, race, daily); the road
// (the seed, or the day's number on the daily road); in a race, how many sets of rivals the menu
// placed (each toggle to race mode draws a new one); the car; the play settings, as tagged numbers;
// the game frames the menu ran before the run (see kLeadInFrames); the run's length in game frames;
// the finger before the run's first frame (up or down); the finger's events, each as one number:
// the game frames since the event before it, times 2 for a change in a game frame, or times 4 plus
// 1 (the finger changes) or plus 3 (it stays) for a frame of a pause; and a CRC-32 of all of it.
// Numbers are varints.
//
// A game frame is one of the game's own sixtieths of a second in which its clock moved. A pause (the
// pause card, a hidden page) steps no game frame: its first frame is kept, as the game may still act
// in it (a release lets go of a drift), and so is every frame of it in which the finger changed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_settings.h"
#include "game/support/daily_road.h"
#include "game/support/run_link.h"

namespace drift_app {

enum class CodeMode : std::uint8_t { kSolo = 0, kRace = 1, kDaily = 2 };
const char* ModeName(CodeMode mode);

// The finger went down or up in this run frame; or, paused, a frame of the pause before it: the
// pause's first frame (the finger changing or not) or a later one in which it changed.
struct InputEvent {
  long frame = 0;
  bool paused = false;
  bool flips = true;
  bool operator==(const InputEvent&) const = default;
};

struct RunCode {
  std::string version;
  CodeMode mode = CodeMode::kSolo;
  std::uint64_t seed = 1;    // the road; on the daily road the day's seed
  Project::Game::Day day{};  // the daily road's day
  int rival_sets = 0;        // a race's: the last is the grid it started from
  PlaySettings settings;
  int menu_frames = 0;
  long frames = 0;
  bool finger_down_before = false;
  std::vector<InputEvent> events;

  bool operator==(const RunCode&) const = default;
};

// What the menu's frames before a run leave behind that changes the run: the drift countdown counts
// up to 0.5 s, and the physics clock's steps of 1/50 s fall in the same frames every 6 game frames
// (1/10 s). A code keeps a menu of more than a second as a second and the rest of its last 1/10 s,
// which leaves the run as it was.
inline constexpr int kLeadInFrames = 60;
inline constexpr int kPhysicsCycleFrames = 6;
int KeptMenuFrames(long menu_frames);

// The longest run a code may hold, and so the longest replay: half an hour of play.
inline constexpr long kLongestRunFrames = 30L * 60 * 60;
// No code of such a run is longer, whatever the finger did, and no link with one.
inline constexpr std::size_t kLongestCodeText = 16 * 1024;

std::string EncodeRunCode(const RunCode& code);

// Why a text is not a code that this version of the game replays.
enum class CodeFault { kNone, kMalformed, kOtherVersion, kTooLong };
struct DecodedCode {
  RunCode code;
  CodeFault fault = CodeFault::kNone;
  std::string error;  // one line, for every fault
};
// Takes a code, or a link holding one in its fragment ("...#run=CODE"), with any spaces or line
// ends around it. Never reads past kLongestCodeText characters and never keeps more than the text.
DecodedCode DecodeRunCode(std::string_view code_or_link);

}  // namespace drift_app
