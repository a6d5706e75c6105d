// What the command line's limits do to a whole session: --runs alone, --summary in a window,
// --seconds with --replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/run_summaries.h"
#include "support/app/store_files.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;

// The autoplayer's solo runs on seed 2 each last well over a minute.
TEST(CommandLine, RunsAlonePlaysUntilThatManyRunsHaveEnded) {
  DriftRun run;
  // The run count is the one limit given here, with no --seconds beside it, so the session can end
  // in time only if --runs is honoured on its own.
  run.args = {"--headless", "--autoplay", "--mode", "solo", "--runs", "3", "--summary", "--seed", "2"};
  const DriftResult result = RunDrift(run);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  const auto runs = RunSummaries(result.out);
  ASSERT_EQ(runs.size(), 3u) << result.Describe();
  double played = 0;
  for (const auto& r : runs) {
    // Each run must end by crashing, which shows that no time limit cut one off.
    EXPECT_EQ(r["end"], "crash") << r;
    played += r["sim_seconds"].get<double>();
  }
  // The simulated time is summed over the three runs and must pass a minute, so a short time limit
  // applied by default would show up here.
  EXPECT_GT(played, 60);
}

TEST(CommandLine, SummaryInAWindowPrintsTheSameLines) {
  GameFolders folders;
  const DriftResult result =
      RunDrift(OffscreenWindowRun(folders, {"--seconds", "2", "--autoplay", "--summary"}));
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  const auto runs = RunSummaries(result.out);
  // Two seconds end the session during its first run, so one line is expected. The assertion also
  // guards the indexing of runs[0] below.
  ASSERT_EQ(runs.size(), 1u) << result.Describe();
  EXPECT_EQ(runs[0]["end"], "time");
  EXPECT_GT(runs[0]["frames"].get<int>(), 0);
}

TEST(CommandLine, SecondsCutsAReplayShort) {
  test_support::ScratchDir dir;
  const std::string tape = (dir.path() / "run.tape").string();
  DriftRun record;
  record.args = {"--headless", "--autoplay", "--seed", "3", "--seconds", "20", "--record", tape};
  ASSERT_EQ(RunDrift(record).exit_code, 0);

  DriftRun replay;
  replay.args = {"--replay", tape, "--seconds", "5", "--summary"};
  const DriftResult result = RunDrift(replay);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  const auto runs = RunSummaries(result.out);
  ASSERT_FALSE(runs.empty()) << result.Describe();
  const auto& last = runs.back();
  EXPECT_EQ(last["end"], "time") << result.Describe();
  EXPECT_LE(last["sim_seconds"].get<double>(), 5.0);
}

// Without a display the game plays its demo and says in words what it shows, a line per run.
TEST(CommandLine, TheDemoWithoutADisplayTellsEachRunInWords) {
  GameFolders folders;
  DriftRun run;
  run.env = folders.env();
  // The entry carries no value, unlike the folder settings before it, so no video driver is named
  // for this run.
  run.env.push_back({"SDL_VIDEODRIVER", std::nullopt});
  const DriftResult result = RunDrift(run);
  ASSERT_EQ(result.exit_code, 0) << result.Describe();
  // Searching backwards from position 0 can match only at the very start, so the output has to
  // open with this sentence.
  EXPECT_EQ(result.out.rfind("Drift Hook demo: there is no display here", 0), 0u) << result.Describe();
  EXPECT_TRUE(RunSummaries(result.out).empty()) << "JSON is for --summary: " << result.Describe();
  // The leading newline ties each match to the start of a line, after the opening sentence.
  for (const char* line : {"\nRun 1 (solo, ", "\nRun 2 (solo, ", "\nRun 3 (solo, "})
    EXPECT_NE(result.out.find(line), std::string::npos) << line << " in " << result.Describe();
  EXPECT_NE(result.out.find("crashed, score "), std::string::npos) << result.Describe();
}

// A demo plays on a store in memory: the player's own progress is never written by it, in a window
// or without a display, unless --prefs names a store to play on.
TEST(CommandLine, TheDemoKeepsNothingOfItsOwn) {
  GameFolders folders;
  {
    auto store = platform::OpenPrefStore(folders.progress());
    store->SetInt("gem", 123);
    store->SetInt("highscore", 101);
  }
  const std::string players = ReadFileBytes(folders.progress());
  DriftRun no_display;
  no_display.args = {"--runs", "2"};
  no_display.env = folders.env();
  no_display.env.push_back({"SDL_VIDEODRIVER", std::nullopt});
  for (const DriftRun& run : {no_display, OffscreenWindowRun(folders, {"--autoplay", "--seconds", "2"})}) {
    SCOPED_TRACE(run.args[0]);
    const DriftResult result = RunDrift(run);
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    EXPECT_TRUE(ReadFileBytes(folders.progress()) == players) << "the player's store was written";
    EXPECT_EQ(ReadRows(folders.progress())["gem"], "int:123");
  }
  const fs::path named = folders.root() / "demo.db";
  const DriftResult kept =
      RunDrift(OffscreenWindowRun(folders, {"--autoplay", "--seconds", "2", "--prefs", named.string()}));
  ASSERT_EQ(kept.exit_code, 0) << kept.Describe();
  EXPECT_EQ(ReadRows(named)["highscore"], "int:0") << "the store named is played on";
}

}  // namespace
}  // namespace test_support
