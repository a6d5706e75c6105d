#pragma once
// The daily road: one road for everyone each day, its seed worked out from the date alone (UTC),
// so it needs no server and every player's copy agrees. A new road starts at 00:00 UTC; the
// first was Day 1, 2027-01-01.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::Game {

// A calendar day of the UTC calendar.
using Day = std::chrono::sys_days;

inline constexpr std::chrono::year_month_day kFirstDailyRoad{std::chrono::year{2027}, std::chrono::month{1},
                                                             std::chrono::day{1}};

// "YYYY-MM-DD" (exactly that: ten characters, a real date); nullopt for anything else.
std::optional<Day> ParseDay(std::string_view text);
std::string DayText(Day day);

// The UTC date at that moment: the same everywhere on Earth, whatever the local time zone.
Day UtcDay(std::chrono::system_clock::time_point moment);
inline Day Today() {
  return UtcDay(std::chrono::system_clock::now());
}

// Whether that day has a daily road: Day 1 and every day after it.
bool HasDailyRoad(Day day);
// "Day N": 1 on 2027-01-01, 2 the day after...
int DailyRoadNumber(Day day);
Day DayOfDailyRoad(int number);
// The day's road. It fits a double exactly (below 2^53), as a seed read by a page's script must.
std::uint64_t DailyRoadSeed(Day day);

// When the road after the one of that moment starts: the next 00:00 UTC.
std::chrono::system_clock::time_point NextDailyRoad(std::chrono::system_clock::time_point moment);

}  // namespace Project::Game
