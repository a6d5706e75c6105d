/*
 * Turns a moment into a UTC calendar day, and a day into its text, its number and the seed of its
 * road. The functions keep no state, so the same arguments give the same answer on every machine.
 * Numbers and seeds are also worked out for days before the first road, so HasDailyRoad is the one
 * check on the range.
 */
#include "game/support/daily_road.h"

#include <cstdio>

#include "platform/core/random.h"

namespace Project::Game {

using namespace std::chrono;

namespace {

// Signs and spaces are refused. Nothing guards against overflow, since ParseDay passes at most
// four digits; an empty text gives 0 and true.
bool ReadDigits(std::string_view text, int& value) {
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::optional<Day> ParseDay(std::string_view text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text.substr(0, 4), y) ||
      !ReadDigits(text.substr(5, 2), m) || !ReadDigits(text.substr(8, 2), d))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // The digits alone let 2027-02-30 through; the calendar check refuses it.
  if (!date.ok()) return std::nullopt;
  return Day(date);
}

std::string DayText(Day day) {
  const year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

Day UtcDay(system_clock::time_point moment) {
  // The system clock counts UTC; local time never enters.
  return floor<days>(moment);
}

bool HasDailyRoad(Day day) {
  return day >= Day(kFirstDailyRoad);
}

int DailyRoadNumber(Day day) {
  return static_cast<int>((day - Day(kFirstDailyRoad)).count()) + 1;
}

Day DayOfDailyRoad(int number) {
  return Day(kFirstDailyRoad) + days(number - 1);
}

std::uint64_t DailyRoadSeed(Day day) {
  // The day's count mixed with a constant of the game's own, so that neighbouring days share nothing.
  const std::uint64_t days_since_1970 = static_cast<std::uint64_t>(day.time_since_epoch().count());
  // Changing the constant would give a date another seed, and copies of the game would disagree on
  // the day's road.
  return platform::MixBits(days_since_1970 + 0x6472696674686f6bULL) & ((std::uint64_t{1} << 53) - 1);
}

system_clock::time_point NextDailyRoad(system_clock::time_point moment) {
  return UtcDay(moment) + days(1);
}

}  // namespace Project::Game
