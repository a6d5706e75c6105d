// Whole runs of the game on a progress file: what the autoplayer's runs leave stored, and
// that the next start of the game begins from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/drift_process.h"
#include "platform/prefs/open_pref_store.h"

namespace {

std::vector<nlohmann::json> Summaries(const std::string& out) {
  std::vector<nlohmann::json> runs;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') runs.push_back(nlohmann::json::parse(line));
  return runs;
}

}  // namespace

TEST(Progress, FiveSoloRunsStoreTheBestScoreAndEveryGem) {
  const auto dir = std::filesystem::temp_directory_path() / "drift_progress_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string prefs = (dir / "progress.db").string();

  int gems = 0, best = 0;
  for (int invocation = 0; invocation < 2; ++invocation) {
    app_test::DriftRun run;
    run.args = {"--headless", "--autoplay", "--mode", "solo", "--runs", "5", "--seconds", "3000",
                "--summary",  "--prefs",    prefs,    "--seed", std::to_string(7 + invocation)};
    const app_test::DriftResult result = app_test::RunDrift(run);
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    const auto runs = Summaries(result.out);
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
  std::filesystem::remove_all(dir);
}
