// Several copies of the whole game playing at once on one progress file, as a player with the game
// open twice (or the game and a test) would: the store ends with every gem and every experience
// point each copy told its player about, and the best score of them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

// What one copy acknowledged over its session, from its run lines.
struct Acknowledged {
  long gems = 0;
  long exp = 0;
  int best = 0;
};

// The experience a race run earns: 1 for a crash, by place at the finish.
int RaceExperience(const nlohmann::json& run) {
  if (run["end"] == "crash") return 1;
  if (run["end"] != "finish") return 0;
  static constexpr int kByPlace[] = {25, 10, 5, 1};
  return kByPlace[std::clamp(run["place"].get<int>(), 1, 4) - 1];
}

Acknowledged ReadRuns(const std::string& out) {
  Acknowledged total;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() != '{') continue;
    const auto run = nlohmann::json::parse(line);
    total.gems += run["gems"].get<int>();
    if (run["mode"] == "race") total.exp += RaceExperience(run);
    if (run["mode"] == "solo") total.best = std::max(total.best, run["score"].get<int>());
  }
  return total;
}

class CopiesOnOneStore : public testing::TestWithParam<int> {};

TEST_P(CopiesOnOneStore, KeepEveryGemAndPointEachCopyTold) {
  test_support::ScratchDir scratch;
  const std::string prefs = (scratch.path() / "progress.db").string();
  const int copies = GetParam();
  std::vector<std::future<DriftResult>> running;
  for (int copy = 0; copy < copies; ++copy) {
    // Race and solo copies in turn, each a few simulated minutes long.
    const bool race = copy % 2 == 0;
    DriftRun run;
    run.args = AutoplayArgs(prefs, 3000, race ? "race" : "solo");
    for (const std::string& more :
         {std::string("--summary"), std::string("--runs"), std::string(race ? "20" : "6"),
          std::string("--seed"), std::to_string(11 + copy)})
      run.args.push_back(more);
    running.push_back(std::async(std::launch::async, [run] { return RunDrift(run); }));
  }
  Acknowledged sum;
  for (auto& copy : running) {
    const DriftResult result = copy.get();
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    EXPECT_TRUE(result.ErrLines().empty()) << result.Describe();
    const Acknowledged told = ReadRuns(result.out);
    sum.gems += told.gems;
    sum.exp += told.exp;
    sum.best = std::max(sum.best, told.best);
  }
  test_support::NoticeCapture notices;
  const auto store = platform::OpenPrefStore(prefs);
  EXPECT_GT(sum.gems, 0);
  EXPECT_EQ(store->GetInt("gem"), sum.gems);
  EXPECT_EQ(store->GetInt("exp"), sum.exp);
  EXPECT_EQ(store->GetInt("highscore"), sum.best);
  EXPECT_EQ(store->GetString("owncars"), "0default");
  EXPECT_TRUE(notices.notices().empty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, CopiesOnOneStore, testing::Values(1, 2, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Copies"; });

}  // namespace
}  // namespace test_support
