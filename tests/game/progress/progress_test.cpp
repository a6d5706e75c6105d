/*
 * Checks how the player's progress is laid out in a preference store and read back from it: gems,
 * best score, experience, cars, modes and switches. One test applies a chain of changes and looks
 * at the raw keys, another opens a store file kept by an earlier version of the game, and the rest
 * cover the list of owned cars and a Progress with no store. The keys and formats are fixed by
 * stores that players already have, so a change to them here means that old progress is no longer
 * read.
 */
#include "game/progress/progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/open_pref_store.h"
#include "support/platform/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Project::Game::Progress;

// What the store holds under a key, as a test reads it back.
std::optional<platform::PrefValue> Held(const platform::MemoryPrefStore& store, const char* key) {
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key);
  // A key that holds a number gives empty text, which sends the lookup on to GetInt. A stored
  // empty string would therefore come back as a number too, so this helper suits only keys whose
  // text is not empty.
  if (!text.empty()) return text;
  return store.GetInt(key);
}

// Every change, as the store has always kept it: the keys and formats that stores kept by earlier
// versions of the game hold.
TEST(Progress, EachChangeKeepsTheKeyAndFormatStoresHaveAlwaysHeld) {
  struct Case {
    const char* change;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(Progress&);
    const char* key;
    // Without a value the key must be absent from the store, which is how a switch that is turned
    // back off is kept.
    std::optional<platform::PrefValue> held;
  };
  // The rows run in order on one store and each builds on those before: 7 gems less 3 leave 4, and
  // a best of 12 stands against a later 5. The row that changes nothing checks that keeping the
  // starting car also equipped it. Moving or removing a row can change what later rows should
  // expect.
  const Case cases[] = {
      {"gems won", [](Progress& p) { p.AddGems(7); }, "gem", 7},
      {"gems spent", [](Progress& p) { p.AddGems(-3); }, "gem", 4},
      {"a kept zero", [](Progress& p) { p.KeepHighScore(); }, "highscore", 0},
      {"a best", [](Progress& p) { p.RaiseHighScore(12); }, "highscore", 12},
      {"no lower best", [](Progress& p) { p.RaiseHighScore(5); }, "highscore", 12},
      {"experience", [](Progress& p) { p.AddExperience(25); }, "exp", 25},
      {"the starting car", [](Progress& p) { p.KeepStartingCar(); }, "owncars", std::string("0default")},
      {"equipped from the start", [](Progress&) {}, "currentcar", std::string("0default")},
      {"a car bought", [](Progress& p) { p.OwnCar("3taxi"); }, "owncars", std::string("0default,3taxi")},
      {"bought once", [](Progress& p) { p.OwnCar("3taxi"); }, "owncars", std::string("0default,3taxi")},
      {"a car equipped", [](Progress& p) { p.EquipCar("3taxi"); }, "currentcar", std::string("3taxi")},
      {"race mode", [](Progress& p) { p.SetRaceMode(true); }, "coop", 1},
      {"solo mode", [](Progress& p) { p.SetRaceMode(false); }, "coop", std::nullopt},
      {"a level shown", [](Progress& p) { p.SetLevelSeen(4); }, "level_seen", 4},
      {"the hint learnt", [](Progress& p) { p.SetDriftLearnt(true); }, "drift_learnt", 1},
      {"sound off", [](Progress& p) { p.SetSoundOff(true); }, "disable_audio", 1},
      {"vibration off", [](Progress& p) { p.SetVibrationOff(true); }, "disable_haptic", 1},
      {"vibration on", [](Progress& p) { p.SetVibrationOff(false); }, "disable_haptic", std::nullopt},
  };
  platform::MemoryPrefStore store;
  Progress progress(&store);
  for (const Case& c : cases) {
    c.apply(progress);
    EXPECT_EQ(Held(store, c.key), c.held) << c.change;
  }
}

TEST(Progress, AStoreKeptByVersionOneReadsAsItWasKept) {
  // Kept by version 0.1 of the game (five autoplayer runs, solo then race), with a car bought and
  // equipped and both switches turned off as its garage and settings kept them.
  const fs::path kept = fs::path(DRIFT_SOURCE_ASSET_DIR).parent_path() / "tests/data/stores/progress-0.1.db";
  test_support::ScratchDir scratch;
  const fs::path file = scratch.path() / "progress.db";
  // The test works on a copy because it goes on to add gems and a car, which must not end up in
  // the kept file.
  fs::copy_file(kept, file);
  std::string error;
  const std::unique_ptr<platform::PrefStore> store = platform::OpenNamedPrefStore(file, error);
  ASSERT_NE(store, nullptr) << error;
  Progress progress(store.get());

  EXPECT_EQ(progress.gems(), 230);
  EXPECT_EQ(progress.high_score(), 101);
  EXPECT_EQ(progress.experience(), 15);
  EXPECT_EQ(progress.owned_cars(), "0default,3taxi");
  EXPECT_TRUE(progress.Owns("3taxi"));
  EXPECT_EQ(progress.equipped_car(), "3taxi");
  EXPECT_TRUE(progress.race_mode());
  EXPECT_EQ(progress.level_seen(), 1);
  EXPECT_TRUE(progress.drift_learnt());
  EXPECT_TRUE(progress.sound_off());
  EXPECT_TRUE(progress.vibration_off());

  // And it goes on from there.
  progress.AddGems(5);
  // A new car goes at the end of the list after a comma, behind those the old store already held.
  progress.OwnCar("7formula");
  EXPECT_EQ(progress.gems(), 235);
  EXPECT_EQ(progress.owned_cars(), "0default,3taxi,7formula");
}

TEST(Progress, ACarIsOwnedWhenItIsOneWholeEntryOfTheList) {
  platform::MemoryPrefStore store;
  // The doubled comma makes an empty entry between the two cars, which is why the empty name
  // counts as owned below.
  store.SetString("owncars", "0default,,3taxi");  // as a hand-edited store may hold it
  const Progress progress(&store);
  for (const char* owned : {"0default", "", "3taxi"}) EXPECT_TRUE(progress.Owns(owned)) << owned;
  // The first three all occur somewhere in the stored text, so a plain text search would wrongly
  // accept them. Only a whole entry between commas counts, and a name with a comma in it can never
  // be one.
  for (const char* not_owned : {"3tax", "taxi", "0default,", "7formula"})
    EXPECT_FALSE(progress.Owns(not_owned)) << not_owned;
}

TEST(Progress, WithoutAStoreItReadsAsAFreshPlayersAndKeepsNothing) {
  Progress progress(nullptr);
  // Without a store these changes go nowhere: each call returns normally and the reads below still
  // give the starting values.
  progress.AddGems(9);
  progress.RaiseHighScore(40);
  progress.SetRaceMode(true);
  progress.SetSoundOff(true);
  EXPECT_FALSE(progress.kept());
  EXPECT_EQ(progress.gems(), 0);
  EXPECT_EQ(progress.high_score(), 0);
  EXPECT_EQ(progress.owned_cars(), "0default");
  EXPECT_EQ(progress.equipped_car(), "0default");
  // The starting car is owned although nothing was ever kept, as the list falls back to it when
  // there is no store.
  EXPECT_TRUE(progress.Owns("0default"));
  EXPECT_FALSE(progress.race_mode());
  EXPECT_FALSE(progress.sound_off());
  // No level seen yet is kept apart from any level number, so it reads as no value rather than 0.
  EXPECT_EQ(progress.level_seen(), std::nullopt);
}

}  // namespace
