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

// The one-line reason of a refusal ({"error": "..."}), or "" without one.
std::string ReadRefusal(std::string_view body);

}  // namespace Project::UI
