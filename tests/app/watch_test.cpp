// `drift --watch CODE` plays a run back in a window as it was played: on the run's road and the
// progress its code holds, nothing a person does changing it, to the same line its check gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/run_code.h"
#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/run_summaries.h"

namespace watch_test {

using test_support::DriftRun;
using test_support::RunDrift;

// A run whose finger never holds after START: the car runs off the road at the second bend.
std::string ACrashingRun() {
  DriftRun play;
  play.args = {"--headless", "--autoplay", "--seed", "1", "--seconds", "3", "--summary"};
  const auto played = RunDrift(play);
  const auto runs = test_support::RunSummaries(played.out);
  if (runs.empty()) return {};
  drift_app::RunCode code = drift_app::DecodeRunCode(runs.front()["code"].get<std::string>()).code;
  code.events.resize(1);  // the release of START
  code.frames = 600;
  return drift_app::EncodeRunCode(code);
}

TEST(Watch, PlaysTheRunBackInAWindowToTheLineItsCheckGives) {
  const std::string code = ACrashingRun();
  ASSERT_FALSE(code.empty());
  DriftRun verify;
  verify.args = {"--verify", code, "--summary"};
  const auto checked = RunDrift(verify);
  ASSERT_EQ(checked.exit_code, 0) << checked.Describe();
  const auto expected = nlohmann::json::parse(checked.out);
  EXPECT_EQ(expected["end"], "crash");

  test_support::GameFolders folders;
  auto watch = test_support::OffscreenWindowRun(folders, {"--watch", "https://drift.example/#run=" + code,
                                                          "--summary", "--runs", "1", "--window", "360x640"});
  watch.timeout_seconds = 60;
  const auto watched = RunDrift(watch);
  ASSERT_EQ(watched.exit_code, 0) << watched.Describe();
  const auto lines = test_support::RunSummaries(watched.out);
  ASSERT_EQ(lines.size(), 1u) << watched.Describe();
  EXPECT_EQ(lines.front(), expected);
  EXPECT_FALSE(std::filesystem::exists(folders.progress())) << "the player's own store was touched";
}

TEST(Watch, RefusesWhatIsNoCodeInOneLine) {
  test_support::GameFolders folders;
  const auto watched = RunDrift(test_support::OffscreenWindowRun(folders, {"--watch", "AQnotarun"}));
  EXPECT_EQ(watched.exit_code, 2) << watched.Describe();
  EXPECT_EQ(watched.ErrLines().size(), 1u) << watched.Describe();
}

}  // namespace watch_test
