#pragma once
// What the score store keeps and gives back: runs, boards and their entries.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drift_server {

// A run the service replayed, as it is to be stored. Every figure in it comes from the replay.
struct NewRun {
  std::string code;
  std::string board;    // "daily/YYYY-MM-DD" or "solo/SEED"
  std::string install;  // the player's install id
  std::string name;     // as the player gave it
  int score = 0;
  long frames = 0;
  std::string car;
  std::string version;
  std::string held_reason;  // "" for a run that goes on the board
  std::string summary;
  std::int64_t at_ms = 0;
};

struct StoredRun {
  enum class Status { kStored, kRepeat };
  Status status = Status::kStored;
  std::int64_t id = 0;               // the new run's id, or for a repeat the stored one's
  std::optional<std::int64_t> rank;  // where its score stands on its board; none for a held run
  bool best = false;                 // it is now its player's entry on the board
};

struct RunRecord {
  std::int64_t id = 0;
  std::string code;
  std::string board;
  std::string name;
  int score = 0;
  std::string held_reason;
  std::int64_t at_ms = 0;
};

struct BoardRow {
  std::int64_t id = 0;  // the run's id
  std::string name;
  int score = 0;
  std::int64_t rank = 0;  // one more than the players with a higher score: ties share a rank
};

struct BoardView {
  std::string board;
  std::int64_t players = 0;
  std::vector<BoardRow> top;
  std::vector<BoardRow> around;  // the rows before and after one player's entry, that entry among them
};

// At most `allowed` attempts by `subject` within the last `window_ms`.
struct AttemptLimit {
  std::string subject;  // "install:ID" or "address:IP"
  int allowed = 0;
  std::int64_t window_ms = 0;
};

struct Admission {
  bool admitted = true;
  std::string refused_subject;  // the limit's subject that refused it
  int retry_after_seconds = 0;
};

}  // namespace drift_server
