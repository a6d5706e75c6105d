#pragma once
// What the score service answers the game, read from its JSON (docs/SERVER.md). An answer that is
// not what the service sends (junk from a proxy, a page of HTML, fields of the wrong type) reads
// as nothing, never as a half-filled board.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Project::UI {

struct BoardEntry {
  int rank = 0;
  long long id = 0;
  std::string name;  // as the player gave it: never markup (platform::PlainText shows it)
  int score = 0;
  bool operator==(const BoardEntry&) const = default;
};

struct BoardPage {
  int players = 0;
  std::vector<BoardEntry> top;
  std::vector<BoardEntry> around;  // the runs around the player's own entry, theirs among them
};

std::optional<BoardPage> ReadBoardPage(std::string_view body);

// GET /api/runs/ID: the stored run's code.
std::optional<std::string> ReadRunCode(std::string_view body);

// POST /api/runs: a 201's run (or a 409's stored one), and whether it now stands for the player on
// the board (not held off it, and their best).
struct SubmittedRun {
  long long id = 0;
  bool on_board = false;
};
std::optional<SubmittedRun> ReadSubmittedRun(std::string_view body);

// What a submission's answer means for the run waiting to be sent: stored (201; or 409 naming the
// stored run, a send whose answer was lost), refused for good (any other 4xx but 429: it would be
// refused again), or to try again later (no answer, 429, 5xx, or anything a service does not send).
enum class SubmitOutcome { kStored, kRefused, kTryLater };
SubmitOutcome SubmitOutcomeOf(int status, std::string_view body);

// The one-line reason of a refusal ({"error": "..."}), or "" without one.
std::string ReadRefusal(std::string_view body);

}  // namespace Project::UI
