// The best run on each daily road, and on the seeded roads played last, kept with its code for the
// ghost that drives it again: only a better run replaces it, a later day takes the place of the day
// a month and a little before it, so the store stays small, and a damaged record reads as none.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "game/progress/progress.h"
#include "platform/prefs/memory_pref_store.h"

namespace {

using Project::Game::Day;
using Project::Game::Progress;
using std::chrono::days;

const Day kDay = *Project::Game::ParseDay("2027-02-10");

TEST(RoadBests, OnlyABetterRunTakesTheDaysPlace) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  EXPECT_FALSE(progress.daily_best(kDay));
  progress.KeepDailyBest(kDay, 40, "AQfirst");
  progress.KeepDailyBest(kDay, 40, "AQsame");
  progress.KeepDailyBest(kDay, 12, "AQworse");
  EXPECT_EQ(progress.daily_best(kDay), (Progress::BestRun{40, "AQfirst"}));
  progress.KeepDailyBest(kDay, 41, "AQbetter");
  EXPECT_EQ(progress.daily_best(kDay), (Progress::BestRun{41, "AQbetter"}));
  // The day before keeps its own.
  EXPECT_FALSE(progress.daily_best(kDay - days(1)));
  progress.KeepRoadBest(77, 9, "AQseeded");
  progress.KeepRoadBest(77, 3, "AQslower");
  EXPECT_EQ(progress.road_best(77), (Progress::BestRun{9, "AQseeded"}));
  EXPECT_FALSE(progress.road_best(78));
}

TEST(RoadBests, TheStoreKeepsAMonthAndALittleOfDaysAndAFewSeeds) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  for (int d = 0; d < 100; ++d) progress.KeepDailyBest(kDay + days(d), d, "AQday" + std::to_string(d));
  for (int d = 100 - Progress::kDailyBestsKept; d < 100; ++d)
    EXPECT_EQ(progress.daily_best(kDay + days(d)), (Progress::BestRun{d, "AQday" + std::to_string(d)})) << d;
  EXPECT_FALSE(progress.daily_best(kDay + days(99 - Progress::kDailyBestsKept)));
  for (std::uint64_t seed = 1000; seed < 1100; ++seed) progress.KeepRoadBest(seed, 1, "AQroad");
  EXPECT_TRUE(progress.road_best(1099));
  EXPECT_FALSE(progress.road_best(1000));
  std::set<std::string> keys;
  for (int slot = 0; slot < 64; ++slot)
    for (const char* kind : {"daily_best_", "road_best_"})
      if (store.HasKey(kind + std::to_string(slot))) keys.insert(kind + std::to_string(slot));
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(Progress::kDailyBestsKept + Progress::kRoadBestsKept));
}

TEST(RoadBests, ADamagedRecordReadsAsNoneAndAnyRunReplacesIt) {
  platform::MemoryPrefStore store;
  Progress progress(&store);
  const std::string key = "daily_best_" + std::to_string(Project::Game::DailyRoadNumber(kDay) % 32);
  for (const char* junk : {"", "2027-02-10", "2027-02-10 many AQx", "2027-02-10 5", "junk 5 AQx"}) {
    store.SetString(key, junk);
    EXPECT_FALSE(progress.daily_best(kDay)) << junk;
  }
  store.SetInt(key, 999);
  EXPECT_FALSE(progress.daily_best(kDay));
  progress.KeepDailyBest(kDay, 0, "AQzero");
  EXPECT_EQ(progress.daily_best(kDay), (Progress::BestRun{0, "AQzero"}));
}

}  // namespace
