#pragma once
// The name a board goes by in the store: "daily/YYYY-MM-DD" for a day's road, "solo/SEED" for a
// seeded solo road.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/replay/run_verifier.h"

namespace drift_server {

// A real calendar date written YYYY-MM-DD.
bool IsDay(std::string_view text);
std::string DailyBoard(std::string_view day);
std::string SoloBoard(std::uint64_t seed);
// The board a replayed run belongs on; nullopt for a mode that has none.
std::optional<std::string> BoardOf(const Replay& replay);

}  // namespace drift_server
