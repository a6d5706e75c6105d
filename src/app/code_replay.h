#pragma once
// A run's code replayed headless: nothing drawn, nothing heard, on a store of its own, from the
// menu to the end of its run and the run's line, bounded in frames and in time. Each call has a
// session of its own, so replays may run side by side on threads of their own.
#include <filesystem>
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

// The game's assets every replay of the process plays on: those the program found from its own
// place (UseReplayAssets, called before any replay starts), else found once from where this
// program lies.
void UseReplayAssets(std::filesystem::path assets);
const std::filesystem::path& ReplayAssets();

// The longest a replay may take on the clock, whatever it holds.
inline constexpr double kLongestReplaySeconds = 10;

// What looks at a replay as it plays (the ghost's track, the check of a run's timing): told of the
// session before its first frame, and after every frame.
class ReplayWatcher {
 public:
  virtual ~ReplayWatcher() = default;
  virtual void Attach(GameSession&) {}
  virtual void AfterFrame(const GameSession&) {}
};

Replay ReplayHeadless(const RunCode& code, ReplayWatcher* watcher = nullptr);

}  // namespace drift_app
