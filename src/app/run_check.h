#pragma once
// The check of a run's code that the score service makes of every run it is sent: the code is
// replayed with the game's own simulation, and only what the replay computes counts.
#include <string>
#include <string_view>

#include "app/input_tape.h"

namespace drift_app {

struct RunCheck {
  enum class Result { kReplayed, kMalformed, kOtherVersion, kTooLong };
  Result result = Result::kMalformed;
  std::string error;         // one line, for every result but kReplayed
  std::string code_version;  // the game version the code names (kOtherVersion names both)
  std::string mode;          // "daily", "solo" or "race"
  std::string day;           // "YYYY-MM-DD" on the daily road, else ""
  unsigned long long seed = 0;
  std::string car;
  int score = 0;
  long frames = 0;
  std::string held_reason;  // "" when a person could have played it; else why it is held off
  std::string summary;      // the run's summary line as the replay recomputes it (JSON)
};

// Replays a code (or a link holding one in its fragment, "#run=CODE") headless with the game's
// own simulation; bounded in frames and time: a code claiming more frames than the longest
// possible run is refused before it runs (kTooLong). Thread-safe: each call has its own session.
RunCheck CheckRunCode(std::string_view code_or_link);

}  // namespace drift_app
