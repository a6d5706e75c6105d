#pragma once
// What the service asks of a run code: replay it and say what it scored. The service never reads
// a score from a player; only what a replay computes reaches a board. The real verifier replays
// with the game's own simulation; tests hand in one of their own.
#include <string>
#include <string_view>

namespace drift_server {

struct Replay {
  enum class Outcome { kReplayed, kMalformed, kOtherVersion, kTooLong };
  Outcome outcome = Outcome::kMalformed;
  std::string error;         // one line, for every outcome but kReplayed
  std::string code_version;  // the game version the code names
  std::string mode;          // "daily" or "solo"
  std::string day;           // "YYYY-MM-DD" on the daily road, else ""
  unsigned long long seed = 0;
  std::string car;
  int score = 0;
  long frames = 0;
  std::string held_reason;  // "" when a person could have played it; else why it stays off the board
  std::string summary;      // the run's summary line as the replay recomputes it (JSON)
};

class RunVerifier {
 public:
  virtual ~RunVerifier() = default;
  // Called from several worker threads at once.
  virtual Replay Check(std::string_view code) const = 0;
  // The game version this verifier replays.
  virtual std::string GameVersion() const = 0;
};

}  // namespace drift_server
