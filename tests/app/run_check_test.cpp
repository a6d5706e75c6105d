// A run's code replays to the run it was: every finished run's line carries its code, and checking
// the code (the score service's way, and `drift --verify`) gives that line again, recomputed, for
// solo and race runs, a person's uneven timing, pauses in the middle of a drift, and many checks at
// once on threads of their own. The autoplayer's runs are held off a board, a person's are not. A
// code that does not replay is refused, quickly.
#include "app/run_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "app/run_code.h"
#include "app/timing_check.h"
#include "game/cars/player_behaviour.h"
#include "support/app/drift_process.h"
#include "support/app/headless_game.h"
#include "support/app/run_summaries.h"
#include "ui/menu/back_key.h"

namespace run_check_test {

using drift_app::CheckRunCode;
using drift_app::RunCheck;
using nlohmann::json;

// A run's line without what the store it was played on adds: the best score before it (the
// replay's store is one of its own).
json RunOnly(json line) {
  line.erase("highscore");
  return line;
}

std::vector<json> Played(drift_app::GameMode mode, unsigned long long seed, bool human_like, double seconds) {
  test_support::HeadlessPlay play;
  play.mode = mode;
  play.seed = seed;
  play.human_like = human_like;
  test_support::HeadlessGame game(play);
  return game.Play(seconds);
}

RunCheck ExpectReplaysTheSame(const json& line) {
  SCOPED_TRACE(line.dump());
  const RunCheck check = CheckRunCode(line["code"].get<std::string>());
  EXPECT_EQ(check.result, RunCheck::Result::kReplayed) << check.error;
  EXPECT_EQ(RunOnly(json::parse(check.summary)), RunOnly(line));
  EXPECT_EQ(check.score, line["score"]);
  EXPECT_EQ(check.frames, line["frames"]);
  EXPECT_EQ(check.seed, line["seed"]);
  EXPECT_EQ(check.mode, line["mode"]);
  EXPECT_EQ(check.code_version, drift_app::GameVersion());
  return check;
}

// The finger's changes in the run's game frames.
long Changes(const json& line) {
  const auto decoded = drift_app::DecodeRunCode(line["code"].get<std::string>());
  return std::count_if(decoded.code.events.begin(), decoded.code.events.end(),
                       [](const auto& event) { return !event.paused; });
}

TEST(RunCheck, EveryRunsCodeReplaysToItsLine) {
  struct Case {
    drift_app::GameMode mode;
    unsigned long long seed;
    bool human_like;
  } cases[] = {{drift_app::GameMode::kSolo, 3, false},
               {drift_app::GameMode::kSolo, 5, true},
               {drift_app::GameMode::kRace, 2, false},
               {drift_app::GameMode::kRace, 7, true}};
  std::set<std::string> ends;
  std::set<int> first_roads;
  for (const Case& c : cases) {
    // Long enough for crashes, finishes, restarts and a run the end of the session cuts short.
    const std::vector<json> runs = Played(c.mode, c.seed, c.human_like, 150);
    ASSERT_FALSE(runs.empty());
    for (const json& run : runs) {
      const RunCheck check = ExpectReplaysTheSame(run);
      ends.insert(run["end"].get<std::string>());
      first_roads.insert(drift_app::DecodeRunCode(run["code"].get<std::string>()).code.settings.first_road);
      // The autoplayer's timing is the autoplayer's once a run tells enough.
      if (c.human_like) {
        EXPECT_EQ(check.held_reason, "") << run.dump();
      } else if (Changes(run) >= drift_app::TimingCheck::kLeastChanges) {
        EXPECT_NE(check.held_reason.find("the game's autoplayer"), std::string::npos) << run.dump();
      }
    }
  }
  EXPECT_EQ(ends, (std::set<std::string>{"crash", "finish", "time"}));
  // A new player's gentler first road, and the seed's own road once the drift is learnt.
  EXPECT_EQ(first_roads, (std::set<int>{0, 1}));
}

// The autoplayer's finger, which a person lifts while the pause card is up.
class LiftsInPauses : public platform::InputDriver {
 public:
  explicit LiftsInPauses(platform::InputDriver& player) : player_(player) {}
  platform::PointerSample Sample(long frame) override {
    platform::PointerSample sample = player_.Sample(frame);
    if (Project::UI::RunPaused()) sample.down = false;
    return sample;
  }

 private:
  platform::InputDriver& player_;
};

// The pause card comes up in the middle of drifts (a phone's page hidden, the back key): the finger
// lets go while the clock stands still, holds again, and the run goes on after the countdown.
TEST(RunCheck, ARunPausedInItsDriftsReplaysTheSame) {
  test_support::HeadlessPlay play;
  play.seed = 9;
  test_support::HeadlessGame game(play);
  LiftsInPauses finger(*game.session().autoplayer);
  game.session().input.SetDriver(&finger);
  long frame = 0;
  int pauses = 0;
  game.Play(120, 1, [&](drift_app::GameSession& g) {
    ++frame;
    const auto* car = Project::Game::PlayerBehaviour::instance();
    if (frame % 170 == 0 && car && car->isActive() && car->drifting() && !Project::UI::RunPaused()) {
      Project::UI::PauseRun();
      ++pauses;
    } else if (frame % 170 == 40 && Project::UI::PauseCardWaiting()) {
      Project::UI::GoBack(*g.engine->scene());
    }
  });
  ASSERT_EQ(game.runs().size(), 1u);
  ASSERT_GE(pauses, 3) << "no drift was paused";
  const auto decoded = drift_app::DecodeRunCode(game.runs().front()["code"].get<std::string>());
  const auto paused_changes = std::count_if(decoded.code.events.begin(), decoded.code.events.end(),
                                            [](const auto& event) { return event.paused && event.flips; });
  EXPECT_GE(paused_changes, 1) << "the finger never changed in a pause";
  ExpectReplaysTheSame(game.runs().front());
}

TEST(RunCheck, ChecksSideBySideGiveWhatChecksOneByOneGive) {
  std::vector<std::string> codes;
  for (const auto mode : {drift_app::GameMode::kSolo, drift_app::GameMode::kRace})
    for (const json& run : Played(mode, 4, false, 60)) codes.push_back(run["code"]);
  std::vector<std::string> alone;
  for (const std::string& code : codes) alone.push_back(CheckRunCode(code).summary);
  constexpr int kThreads = 6;
  std::vector<std::future<std::vector<std::string>>> checkers;
  for (int t = 0; t < kThreads; ++t)
    checkers.push_back(std::async(std::launch::async, [&codes, t] {
      std::vector<std::string> seen(codes.size());
      // Each thread in another order, so different runs meet.
      for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::size_t at = (i + static_cast<std::size_t>(t)) % codes.size();
        seen[at] = CheckRunCode(codes[at]).summary;
      }
      return seen;
    }));
  for (auto& checker : checkers) EXPECT_EQ(checker.get(), alone);
}

TEST(RunCheck, RefusesCodesThatDoNotReplayBeforeReplayingThem) {
  drift_app::RunCode code;
  code.version = drift_app::GameVersion();
  code.menu_frames = 60;
  code.frames = 600;
  code.settings.car = "9hovercraft";
  const RunCheck no_such_car = CheckRunCode(drift_app::EncodeRunCode(code));
  EXPECT_EQ(no_such_car.result, RunCheck::Result::kMalformed);
  EXPECT_NE(no_such_car.error.find("9hovercraft"), std::string::npos) << no_such_car.error;

  code.settings.car = "0default";
  code.version = "0.1";
  const RunCheck older = CheckRunCode(drift_app::EncodeRunCode(code));
  EXPECT_EQ(older.result, RunCheck::Result::kOtherVersion);
  EXPECT_EQ(older.code_version, "0.1");

  code.version = drift_app::GameVersion();
  code.frames = drift_app::kLongestRunFrames + 1;
  const auto started = std::chrono::steady_clock::now();
  const RunCheck endless = CheckRunCode(drift_app::EncodeRunCode(code));
  EXPECT_EQ(endless.result, RunCheck::Result::kTooLong);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100)) << "it was replayed";
}

// The game runs its own 60 frames a second however many the display shows, and plays the same on
// any shape of screen: a run's line and its code are the same at 30 or 240 Hz (where a turn of the
// loop runs two game frames or none) and on a tall 9:20 phone.
TEST(RunCheck, TheDisplayChangesNoRunOrCode) {
  std::vector<std::vector<json>> lines;
  for (const auto& [fps, view] :
       {std::pair{"60", "720x1280"}, {"30", "720x1280"}, {"240", "720x1280"}, {"60", "1080x2400"}}) {
    test_support::DriftRun run;
    run.args = {"--headless", "--autoplay", "--seed",   "6",  "--seconds", "25",
                "--fps",      fps,          "--window", view, "--summary"};
    const auto played = test_support::RunDrift(run);
    ASSERT_EQ(played.exit_code, 0) << played.Describe();
    lines.push_back(test_support::RunSummaries(played.out));
  }
  ASSERT_FALSE(lines[0].empty());
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], lines[0]) << "display " << i;
  for (const json& run : lines[1]) ExpectReplaysTheSame(run);
}

// On the command line: the recomputed line with --summary and exit 0; a refused code in one line
// within a second, exit 2.
TEST(VerifyCommand, PrintsTheReplaysLineOrRefusesInOneLine) {
  const std::vector<json> runs = Played(drift_app::GameMode::kSolo, 2, false, 30);
  ASSERT_FALSE(runs.empty());
  const std::string code = runs.front()["code"];
  test_support::DriftRun verify;
  verify.args = {"--verify", "https://drift.example/#run=" + code, "--summary"};
  const auto good = test_support::RunDrift(verify);
  ASSERT_EQ(good.exit_code, 0) << good.Describe();
  EXPECT_EQ(RunOnly(json::parse(good.out)), RunOnly(runs.front()));

  std::string altered = code;
  altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {altered, code.substr(0, code.size() - 3), std::string(100000, 'x')}) {
    verify.args = {"--verify", bad};
    const auto started = std::chrono::steady_clock::now();
    const auto refused = test_support::RunDrift(verify);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(refused.exit_code, 2) << refused.Describe();
    EXPECT_EQ(refused.ErrLines().size(), 1u) << refused.Describe();
    EXPECT_TRUE(refused.out.empty()) << refused.Describe();
  }
}

}  // namespace run_check_test
