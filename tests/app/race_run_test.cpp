// Whole races as the game's content makes them: the autoplayer switches the menu to race mode,
// races the rivals, and the run's summary agrees with what the result panels award.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "game/cars/player_behaviour.h"
#include "game/race/spawn_npc.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/run_summaries.h"

namespace test_support {
namespace {

using nlohmann::json;

std::vector<json> Summaries(const DriftResult& result) {
  return RunSummaries(result.out);
}

DriftResult Play(const GameFolders& folders, const char* mode, double seconds, int seed) {
  DriftRun run;
  run.args = AutoplayArgs(folders.progress().string(), seconds, mode);
  run.args.insert(run.args.end(), {"--summary", "--seed", std::to_string(seed)});
  run.env = folders.env();
  return RunDrift(run);
}

// Experience and gems by finishing place; from 4th on every place earns the same.
struct Award {
  int exp;
  int gems;
};
Award AwardFor(int place) {
  constexpr Award kAwards[] = {{25, 90}, {10, 45}, {5, 15}, {1, 5}};
  return kAwards[std::min(place, 4) - 1];
}

TEST(RaceRun, ARaceEndsWithThePlaceOrTheShareCompletedAndPaysForIt) {
  for (const int seed : {1, 2, 3}) {
    GameFolders folders;
    const DriftResult result = Play(folders, "race", 30, seed);
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    const std::vector<json> runs = Summaries(result);
    ASSERT_FALSE(runs.empty()) << result.Describe();
    const json& race = runs.front();
    SCOPED_TRACE(race.dump());
    EXPECT_EQ(race["mode"], "race");
    EXPECT_GE(race["rivals_crashed"].get<int>(), 0);
    EXPECT_LE(race["rivals_crashed"].get<int>(), 4);
    if (race["end"] == "finish") {
      EXPECT_EQ(race["score"], 11);  // the finish follows the eleventh drift
      EXPECT_TRUE(race["completed"].is_null());
      ASSERT_TRUE(race["place"].is_number_integer());
      const int place = race["place"];
      EXPECT_GE(place, 1);
      EXPECT_LE(place, 5);  // four rivals and the player
      EXPECT_EQ(race["exp"], AwardFor(place).exp);
      EXPECT_EQ(race["gems"], AwardFor(place).gems);
    } else {
      ASSERT_EQ(race["end"], "crash");
      EXPECT_TRUE(race["place"].is_null());
      ASSERT_TRUE(race["completed"].is_number_integer());
      EXPECT_GE(race["completed"].get<int>(), 0);
      EXPECT_LT(race["completed"].get<int>(), 100);
      EXPECT_EQ(race["exp"], 1);
    }
  }
}

// Forty races on one store, its experience (and so every car's speed) growing: the rivals crash now
// and then from racing, not at the first turn from where the grid puts them, and the autoplayer
// neither always wins nor always comes in at the same place.
TEST(RaceRun, RivalsRarelyCrashAndTheRacesStayOpen) {
  GameFolders folders;
  DriftRun run;
  run.args = {"--headless",
              "--autoplay",
              "--mode",
              "race",
              "--runs",
              "40",
              "--summary",
              "--seed",
              "1",
              "--prefs",
              folders.progress().string()};
  run.env = folders.env();
  const DriftResult result = RunDrift(run);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  const std::vector<json> races = Summaries(result);
  ASSERT_EQ(races.size(), 40u) << result.Describe();
  int crashed = 0;
  std::set<int> places;
  for (const json& race : races) {
    crashed += race["rivals_crashed"].get<int>();
    if (race["place"].is_number_integer()) places.insert(race["place"].get<int>());
  }
  EXPECT_LE(crashed, 40 / 2) << "at most half a crashed rival a race";
  EXPECT_GE(places.size(), 2u) << result.out;
}

// In a race the player's car is drawn above every rival and carries a ring that no grey look
// reaches (it has no material), so it stays the one to follow where the cars overlap.
TEST(RaceRun, ThePlayersCarIsDrawnAboveTheRivalsAndRingedInColour) {
  drift_app::GameSession game;
  game.options.headless = true;
  game.assets = DRIFT_SOURCE_ASSET_DIR;
  ASSERT_TRUE(drift_app::BuildSession(game)) << game.load_error;
  Project::Game::SpawnNPC* spawner = Project::Game::SpawnNPC::instance();
  const Project::Game::PlayerBehaviour* player = Project::Game::PlayerBehaviour::instance();
  ASSERT_TRUE(spawner && player && spawner->player_ring);
  spawner->Spawn();
  spawner->OnActive();
  const auto* car = player->node().GetComponent<platform::SpriteRenderer>();
  const auto* ring = spawner->player_ring->GetComponent<platform::SpriteRenderer>();
  ASSERT_TRUE(car && ring);
  EXPECT_TRUE(spawner->player_ring->active());
  EXPECT_EQ(ring->material, nullptr);
  ASSERT_FALSE(spawner->node().children().empty());
  for (const platform::Node* rival : spawner->node().children()) {
    const int order = rival->GetComponent<platform::SpriteRenderer>()->sorting_order;
    EXPECT_GT(car->sorting_order, order) << rival->name();
    EXPECT_GT(ring->sorting_order, order) << rival->name();
  }
}

TEST(RaceRun, TheAutoplayerSwitchesAStoredRaceBackToSolo) {
  GameFolders folders;
  ASSERT_EQ(Play(folders, "race", 4, 1).exit_code, 0);
  const DriftResult result = Play(folders, "solo", 4, 1);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  const std::vector<json> runs = Summaries(result);
  ASSERT_EQ(runs.size(), 1u) << result.Describe();
  EXPECT_EQ(runs.front()["mode"], "solo");
  EXPECT_TRUE(runs.front()["rivals_crashed"].is_null());
}

}  // namespace
}  // namespace test_support
