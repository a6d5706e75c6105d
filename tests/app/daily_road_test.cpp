// The daily road: one road a day for everyone, worked out from the UTC date alone, so a player far
// east and one far west of Greenwich (UTC+14 and UTC-10) drive the same road at the same moment, and
// the next date is another road. A daily run's line names its day and seed, and the best run of the
// day is kept with its code.
#include "game/support/daily_road.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/progress/progress.h"
#include "support/app/drift_process.h"
#include "support/app/headless_game.h"
#include "support/app/run_summaries.h"

namespace daily_road_test {

using namespace std::chrono;
using Project::Game::Day;
using Project::Game::ParseDay;

TEST(DailyRoad, CountsDaysFromDayOneAndStartsEachAtMidnightUtc) {
  const Day first = *ParseDay("2027-01-01");
  EXPECT_EQ(Project::Game::DailyRoadNumber(first), 1);
  EXPECT_EQ(Project::Game::DailyRoadNumber(*ParseDay("2028-01-01")), 366);
  EXPECT_EQ(Project::Game::DayOfDailyRoad(366), *ParseDay("2028-01-01"));
  EXPECT_FALSE(Project::Game::HasDailyRoad(first - days(1)));
  EXPECT_EQ(Project::Game::DayText(*ParseDay("2027-12-31")), "2027-12-31");
  for (const char* text : {"2027-02-29", "2027-13-01", "2027-1-01", "2027-01-01 ", "x027-01-01", ""})
    EXPECT_FALSE(ParseDay(text)) << text;
  // One second before midnight UTC the next road is a second away, wherever the player is.
  const auto late = sys_days(*ParseDay("2027-03-10")) + hours(23) + minutes(59) + seconds(59);
  EXPECT_EQ(Project::Game::UtcDay(late), *ParseDay("2027-03-10"));
  EXPECT_EQ(Project::Game::NextDailyRoad(late) - late, seconds(1));
  // Every copy of every version works out the same road for a day: this is Day 1's.
  EXPECT_EQ(Project::Game::DailyRoadSeed(first), 8170401999327168ull);
  EXPECT_NE(Project::Game::DailyRoadSeed(first), Project::Game::DailyRoadSeed(first + days(1)));
}

// The first line of a headless daily session in that time zone.
nlohmann::json DailyLine(const char* zone, const std::vector<std::string>& day) {
  test_support::DriftRun run;
  run.args = {"--daily"};
  run.args.insert(run.args.end(), day.begin(), day.end());
  run.args.insert(run.args.end(), {"--headless", "--autoplay", "--seconds", "2", "--summary"});
  run.env = {{"TZ", zone}};
  const auto result = test_support::RunDrift(run);
  EXPECT_EQ(result.exit_code, 0) << result.Describe();
  const auto lines = test_support::RunSummaries(result.out);
  return lines.empty() ? nlohmann::json() : lines.front();
}

TEST(DailyRoad, OneDateIsOneRoadOnBothSidesOfTheDateLine) {
  const auto east = DailyLine("Pacific/Kiritimati", {"2027-05-01"});
  const auto west = DailyLine("America/Adak", {"2027-05-01"});
  EXPECT_EQ(east["mode"], "daily");
  EXPECT_EQ(east["day"], "2027-05-01");
  EXPECT_EQ(east["seed"], Project::Game::DailyRoadSeed(*ParseDay("2027-05-01")));
  EXPECT_EQ(east["seed"], west["seed"]);
  EXPECT_NE(DailyLine("America/Adak", {"2027-05-02"})["seed"], east["seed"]);
  // Today's road: the same in both places, unless midnight UTC came between the two.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto today_east = DailyLine("Pacific/Kiritimati", {});
    const auto today_west = DailyLine("America/Adak", {});
    if (today_east["day"] != today_west["day"]) continue;
    EXPECT_EQ(today_east["seed"], today_west["seed"]);
    EXPECT_EQ(today_east["day"], Project::Game::DayText(Project::Game::Today()));
    return;
  }
  ADD_FAILURE() << "the two time zones never agreed on today's road";
}

TEST(DailyRoad, KeepsTheDaysBestRunWithItsCode) {
  const Day day = *ParseDay("2027-04-20");
  test_support::HeadlessPlay play;
  play.daily = day;
  test_support::HeadlessGame game(play);
  const auto& runs = game.Play(240, 3);
  ASSERT_EQ(runs.size(), 3u);
  const nlohmann::json* best = &runs.front();
  for (const auto& run : runs) {
    EXPECT_EQ(run["day"], "2027-04-20");
    if (run["score"] > (*best)["score"]) best = &run;
  }
  const auto kept = Project::Game::Progress(game.session().prefs.get()).daily_best(day);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->score, (*best)["score"]);
  EXPECT_EQ(kept->code, (*best)["code"]);
}

}  // namespace daily_road_test
