/*
 * Builds the text key of a board from a day or a seed, and picks the key for a replayed run by the
 * run's mode.
 */
#include "server/api/board_key.h"

#include <chrono>

#include "server/api/request_target.h"

namespace drift_server {

bool IsDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto year = DecimalIn(text.substr(0, 4), 1, 9999);
  const auto month = DecimalIn(text.substr(5, 2), 1, 12);
  const auto day = DecimalIn(text.substr(8, 2), 1, 31);
  if (!year || !month || !day) return false;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // The range checks above let every month have 31 days; this one turns down February 30 or April
  // 31.
  return date.ok();
}

std::string DailyBoard(std::string_view day) {
  return "daily/" + std::string(day);
}

std::string SoloBoard(std::uint64_t seed) {
  return "solo/" + std::to_string(seed);
}

std::optional<std::string> BoardOf(const Replay& replay) {
  // A daily run whose day fails IsDay falls through to nullopt.
  if (replay.mode == "daily" && IsDay(replay.day)) return DailyBoard(replay.day);
  if (replay.mode == "solo") return SoloBoard(replay.seed);
  return std::nullopt;
}

}  // namespace drift_server
