#pragma once
// A board as the endpoints answer it:
//   {"board": "daily/2025-06-01", "players": N,
//    "top": [{"rank", "id", "name", "score"}...], "around": [...]}
#include <nlohmann/json.hpp>

#include "server/store/run_records.h"

namespace drift_server {

// What a board shows unless asked for more: the first ten, and five either side of a player.
constexpr int kBoardShown = 10;
constexpr int kAroundShown = 5;

nlohmann::json BoardJson(const BoardView& view);

}  // namespace drift_server
