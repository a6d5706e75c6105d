// A new player's first runs, played by the newcomer: a player who knows only what the drift hint
// says and acts on it a person's reaction late (about 250 ms, each edge off by up to 60 ms).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/app/drift_process.h"
#include "support/app/run_summaries.h"
#include "support/app/store_files.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

// The drifts of the first run on a fresh store, or -1 when no run was told.
int FirstRunDrifts(int seed, const std::vector<std::string>& more = {}) {
  DriftRun run;
  run.args = {"--headless", "--player",  "newcomer", "--runs",
              "1",          "--summary", "--seed",   std::to_string(seed)};
  run.args.insert(run.args.end(), more.begin(), more.end());
  const DriftResult result = RunDrift(run);
  EXPECT_EQ(result.exit_code, 0) << result.Describe();
  const auto runs = RunSummaries(result.out);
  return runs.empty() ? -1 : runs.front()["drifts"].get<int>();
}

TEST(FirstMinute, ANewcomerFollowingTheHintGetsWellPastTheSecondDrift) {
  std::vector<int> drifts;
  for (int seed = 1; seed <= 9; ++seed) {
    drifts.push_back(FirstRunDrifts(seed));
    EXPECT_GT(drifts.back(), 2) << "seed " << seed;
  }
  std::sort(drifts.begin(), drifts.end());
  EXPECT_GE(drifts[drifts.size() / 2], 15) << "the median first run";
}

TEST(FirstMinute, TheHintIsLearntAtTheEndOfARunOfGoodDriftsAndNeverInTheMiddleOfOne) {
  ScratchDir folder;
  const std::string store = (folder.path() / "progress.db").string();
  DriftRun cut;
  cut.args = {"--headless", "--player", "newcomer", "--seconds", "15", "--prefs", store};
  ASSERT_EQ(RunDrift(cut).exit_code, 0);
  EXPECT_EQ(ReadRows(store).count("drift_learnt"), 0u) << "learnt in the middle of a run";

  DriftRun whole = cut;
  whole.args = {"--headless", "--player", "newcomer", "--runs", "1", "--prefs", store};
  ASSERT_EQ(RunDrift(whole).exit_code, 0);
  EXPECT_EQ(ReadRows(store)["drift_learnt"], "int:1");
}

}  // namespace
}  // namespace test_support
