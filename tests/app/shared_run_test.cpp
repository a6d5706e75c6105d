// A run's code raced (`drift --race CODE|LINK`) drives the code's road, by solo's rules, with the
// run as the ghost; watched in a window (`--watch`), its card's RACE IT races it in the same program.
// A code this version does not play is refused in one line, with exit 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/run_code.h"
#include "support/app/drift_process.h"
#include "support/app/run_summaries.h"
#include "support/app/window_shot.h"
#include "support/app/window_sights.h"

namespace shared_run_test {

using test_support::DriftRun;
using test_support::RunDrift;

// The code of a short run of the autoplayer on that road.
std::string ACode(const std::vector<std::string>& road) {
  DriftRun play;
  play.args = {"--headless", "--autoplay", "--seconds", "5", "--runs", "1", "--summary"};
  play.args.insert(play.args.end(), road.begin(), road.end());
  const auto runs = test_support::RunSummaries(RunDrift(play).out);
  return runs.empty() ? std::string() : runs.front()["code"].get<std::string>();
}

constexpr const char* kGhostNotice = "it drives beside you as a ghost";

TEST(Race, DrivesTheCodesRoadWithTheRunAsItsGhost) {
  struct Case {
    std::vector<std::string> road;
    const char* mode;
    nlohmann::json seed, day;
  };
  const Case cases[] = {
      {{"--seed", "6"}, "solo", 6, nullptr},
      {{"--daily", "2027-01-05"}, "daily", nullptr, "2027-01-05"},
      {{"--seed", "9", "--mode", "race"}, "solo", 9, nullptr},  // a race's run raced by solo's rules
  };
  for (const Case& c : cases) {
    const std::string code = ACode(c.road);
    ASSERT_FALSE(code.empty()) << c.road.front();
    DriftRun race;
    race.args = {"--race",     "https://drift.example/#run=" + code,
                 "--headless", "--autoplay",
                 "--runs",     "1",
                 "--seconds",  "5",
                 "--summary"};
    const auto raced = RunDrift(race);
    ASSERT_EQ(raced.exit_code, 0) << raced.Describe();
    const auto lines = test_support::RunSummaries(raced.out);
    ASSERT_EQ(lines.size(), 1u) << raced.Describe();
    EXPECT_EQ(lines.front()["mode"], c.mode) << raced.Describe();
    if (!c.seed.is_null()) {
      EXPECT_EQ(lines.front()["seed"], c.seed);
    }
    EXPECT_EQ(lines.front()["day"], c.day);
    EXPECT_NE(raced.err.find(kGhostNotice), std::string::npos) << raced.Describe();
  }
}

TEST(Race, RefusesACodeItCannotPlayInOneLine) {
  const std::string code = ACode({"--seed", "2"});
  ASSERT_GT(code.size(), 30u);
  std::string altered = code;
  altered[20] = altered[20] == 'A' ? 'B' : 'A';
  drift_app::RunCode other_car = drift_app::DecodeRunCode(code).code;
  other_car.settings.car = "Hovercraft";
  for (const std::string& bad : {code.substr(0, code.size() - 5), altered, std::string(40000, 'A'),
                                 drift_app::EncodeRunCode(other_car)}) {
    DriftRun race;
    race.args = {"--race", bad, "--headless"};
    const auto raced = RunDrift(race);
    EXPECT_EQ(raced.exit_code, 2) << raced.Describe();
    EXPECT_EQ(raced.ErrLines().size(), 1u) << raced.Describe();
    EXPECT_TRUE(raced.out.empty()) << raced.Describe();
  }
  DriftRun seeded;
  seeded.args = {"--race", code, "--seed", "3"};
  EXPECT_EQ(RunDrift(seeded).exit_code, 2) << "the code holds the road";
}

class WatchInAWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { start_error_ = test_support::TestDisplay::Start(); }
  static void TearDownTestSuite() { test_support::TestDisplay::Stop(); }
  void SetUp() override {
    if (!start_error_.empty()) GTEST_SKIP() << start_error_;
  }
  static inline std::string start_error_;
};

// RACE IT on the card, the widest orange band once the run has played; then the race's own window
// opens on its menu.
TEST_F(WatchInAWindow, EndsOnItsCardWhoseRaceItRacesTheRunInTheSameProgram) {
  const std::string code = ACode({"--seed", "5"});
  ASSERT_FALSE(code.empty());
  using test_support::Picture;
  // The card's buttons run across less of the view than the menu's PLAY, and are taller than the
  // logo's blue line: RACE IT orange, MENU blue.
  const auto card_button = [](test_support::Rgb colour) {
    return [colour](const Picture& view) {
      auto band = view.FindBand(colour, test_support::kShaded, 0.15);
      return band && band->bottom - band->top >= 0.012 * view.height() ? band : std::nullopt;
    };
  };
  const auto race_it = card_button(test_support::kPlayOrange);
  const auto menu = card_button(test_support::kAgainBlue);
  test_support::WindowRun watch;
  watch.extra_args = {"--watch", code};
  watch.road.clear();  // the code's own
  const auto shot = test_support::TestDisplay::Play(watch, [&](test_support::GameWindow& window) {
    // RACE IT over MENU (the menu's PLAY sits lower, over no blue button), once popped up whole.
    const Picture card = test_support::Steady(window, "the watch card's RACE IT", [&](const Picture& view) {
      const auto race = race_it(view), back = menu(view);
      const bool card_shown =
          race && back && race->centre_y < 0.78 * view.height() && back->centre_y > race->centre_y;
      return card_shown ? race : std::nullopt;
    });
    window.ClickAt(card, race_it(card)->centre_x, race_it(card)->centre_y);
    window.WaitFor("the watch card gone", [&](const Picture& view) { return !menu(view); });
    window.Find();
    return test_support::MenuShown(window);
  });
  ASSERT_TRUE(shot.Played()) << shot.Describe();
  EXPECT_NE(shot.result.err.find("racing a shared run on the road of seed 5"), std::string::npos)
      << shot.Describe();
}

}  // namespace shared_run_test
