// Whole runs of the game on a progress file: what the autoplayer's runs leave stored, and
// that the next start of the game begins from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/app/run_summaries.h"
#include "support/platform/scratch_dir.h"

using test_support::RunSummaries;

TEST(Progress, FiveSoloRunsStoreTheBestScoreAndEveryGem) {
  // A folder of its own: another run of the suite on the machine must not share its store.
  const test_support::ScratchDir dir;
  const std::string prefs = (dir.path() / "progress.db").string();

  int gems = 0, best = 0;
  for (int invocation = 0; invocation < 2; ++invocation) {
    test_support::DriftRun run;
    run.args = {"--headless",
                "--autoplay",
                "--mode",
                "solo",
                "--runs",
                "5",
                "--seconds",
                "3000",
                "--summary",
                "--prefs",
                prefs,
                "--seed",
                std::to_string(7 + invocation)};
    const test_support::DriftResult result = test_support::RunDrift(run);
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    const auto runs = RunSummaries(result.out);
    ASSERT_EQ(runs.size(), 5u) << result.Describe();
    for (const auto& r : runs) {
      EXPECT_EQ(r["mode"], "solo");
      EXPECT_EQ(r["end"], "crash");
      gems += r["gems"].get<int>();
      best = std::max(best, r["score"].get<int>());
      // The high score after each run is the best so far, this invocation's and the last's.
      EXPECT_EQ(r["highscore"].get<int>(), std::max(best, r["highscore"].get<int>()));
    }
    EXPECT_EQ(runs.back()["highscore"].get<int>(), best);
    const auto store = platform::OpenPrefStore(prefs);
    EXPECT_EQ(store->GetInt("highscore"), best);
    EXPECT_EQ(store->GetInt("gem"), gems);
  }
}

TEST(Replay, ARecordedRunPlaysAgainFrameForFrame) {
  const test_support::ScratchDir dir;
  const std::string tape = (dir.path() / "run.tape").string();

  test_support::DriftRun record;
  record.args = {"--headless", "--autoplay", "--seed", "5", "--seconds", "40", "--summary", "--record", tape};
  const test_support::DriftResult recorded = test_support::RunDrift(record);
  ASSERT_EQ(recorded.exit_code, 0) << recorded.Describe();

  test_support::DriftRun replay;
  replay.args = {"--replay", tape, "--summary"};
  const test_support::DriftResult replayed = test_support::RunDrift(replay);
  ASSERT_EQ(replayed.exit_code, 0) << replayed.Describe();
  const auto a = RunSummaries(recorded.out), b = RunSummaries(replayed.out);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);

  test_support::DriftRun broken;
  std::FILE* f = std::fopen((dir.path() / "bad.tape").string().c_str(), "w");
  std::fputs("drift-input 1 seed=5\n1 10 10 oops\n", f);
  std::fclose(f);
  broken.args = {"--replay", (dir.path() / "bad.tape").string()};
  const test_support::DriftResult rejected = test_support::RunDrift(broken);
  EXPECT_EQ(rejected.exit_code, 2);
  EXPECT_NE(rejected.err.find("line 2"), std::string::npos) << rejected.Describe();
}

// A tape carries the progress its run read, so a race recorded on a store with experience (faster
// cars) replays the same without that store, and the replay leaves the player's store alone.
TEST(Replay, ARecordingCarriesTheProgressItWasPlayedOn) {
  test_support::ScratchDir dir;
  const std::string prefs = (dir.path() / "progress.db").string();
  const std::string tape = (dir.path() / "race.tape").string();
  test_support::DriftRun earn;
  earn.args = {"--headless", "--autoplay", "--mode", "race", "--runs", "4", "--prefs", prefs, "--seed", "4"};
  ASSERT_EQ(test_support::RunDrift(earn).exit_code, 0);

  test_support::DriftRun record;
  record.args = {"--headless", "--autoplay", "--mode", "race",      "--runs",   "1", "--prefs",
                 prefs,        "--seed",     "9",      "--summary", "--record", tape};
  const test_support::DriftResult recorded = test_support::RunDrift(record);
  ASSERT_EQ(recorded.exit_code, 0) << recorded.Describe();
  const auto store = platform::OpenPrefStore(prefs);
  const int exp_after = store->GetInt("exp");
  ASSERT_GT(exp_after, 0);

  test_support::DriftRun replay;
  replay.args = {"--replay", tape, "--summary"};
  const test_support::DriftResult replayed = test_support::RunDrift(replay);
  ASSERT_EQ(replayed.exit_code, 0) << replayed.Describe();
  const auto a = RunSummaries(recorded.out), b = RunSummaries(replayed.out);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a, b) << "the replay played on other progress";
  EXPECT_EQ(platform::OpenPrefStore(prefs)->GetInt("exp"), exp_after);

  test_support::DriftRun with_store = replay;
  with_store.args.insert(with_store.args.end(), {"--prefs", prefs});
  const test_support::DriftResult refused = test_support::RunDrift(with_store);
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.err.find("takes no --prefs"), std::string::npos) << refused.Describe();
}

// A recording from before tapes held progress still plays, on a fresh store, and one from another
// version of the game says so.
TEST(Replay, OlderRecordingsPlayAndSayWhatTheyLack) {
  test_support::ScratchDir dir;
  const auto write = [&](const std::string& name, const std::string& text) {
    const std::string path = (dir.path() / name).string();
    test_support::WriteFileBytes(path, text);
    return path;
  };
  std::string frames;
  for (int i = 0; i < 120; ++i) frames += "0 0 0 0.0166666675\n";
  struct Case {
    std::string header;
    const char* notice;
  };
  const Case cases[] = {
      {"drift-input 1 seed=5",
       "is a version 1 recording, which holds no progress: it replays on a fresh store"},
      {"drift-input 2 seed=5 version=0.0.1 screen=720x1280",
       "was recorded by version 0.0.1 of the game and this is version "},
  };
  for (const Case& c : cases) {
    test_support::DriftRun replay;
    replay.args = {"--replay", write("old.tape", c.header + "\n" + frames)};
    const test_support::DriftResult result = test_support::RunDrift(replay);
    EXPECT_EQ(result.exit_code, 0) << result.Describe();
    EXPECT_NE(result.err.find(c.notice), std::string::npos) << result.Describe();
  }
}
