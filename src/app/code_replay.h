#pragma once
// A run's code replayed headless: nothing drawn, nothing heard, on a store of its own, from the
// menu to the end of its run and the run's line, bounded in frames and in time. Each call has a
// session of its own, so replays may run side by side on threads of their own.
#include <filesystem>
#include <functional>
#include <string>

#include "app/run_code.h"

namespace drift_app {

struct GameSession;

struct Replay {
  enum class Outcome { kReplayed, kNotPlayable, kTooSlow };
  Outcome outcome = Outcome::kReplayed;
  std::string error;    // one line, unless replayed
  std::string summary;  // the run's line (JSON) as the replay made it
  int score = 0;
  long frames = 0;
};

// The longest a replay may take on the clock, whatever it holds.
inline constexpr double kLongestReplaySeconds = 10;

// `after_frame` sees the session after every frame (the ghost's track and the check of a run's
// timing read the car there).
Replay ReplayHeadless(const RunCode& code, const std::filesystem::path& assets,
                      const std::function<void(const GameSession&)>& after_frame = {});

}  // namespace drift_app
