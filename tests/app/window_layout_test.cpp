// The first screens as the game lays them out in its real window, at a small phone's, a desktop
// window's and a large phone's sizes, and on a tall phone: every text clear of the others and of
// the controls it is not on, inside the view, small text readable against its ground, and every
// control large enough for a finger. The game says where it drew each text and control in its last
// frame (--ui-boxes), once the screen is settled; the ground is read from the window then.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/app/window_shot.h"
#include "support/app/window_sights.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

// A name or a line of text never runs to the side of the view: this share of its width is kept.
constexpr double kSideMargin = 0.02;
// The ranking's row for the player, in full colour, runs across more than this share of the view.
constexpr double kRankingRowShare = 0.25;

struct Screen {
  std::string name;
  std::string size;
  std::map<std::string, int> stored;
  std::vector<std::string> keys;  // pressed in turn once the menu shows, each once it has done its part
  bool starts_run = false;        // the first key starts a run, which moves on by itself
  // Where the texts and controls on top lie, when a panel covers the rest (all when empty).
  std::vector<std::string> on_top;
  std::vector<std::string> extra_args;
  std::vector<std::string> road = WindowRun().road;
  bool ranked = false;   // a race's run: its ranking, fading in as the run starts, is looked at
  bool crashes = false;  // the run, never held, runs off the road onto the game-over card
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

class WindowLayout : public testing::TestWithParam<Screen> {
 protected:
  static void SetUpTestSuite() { start_error_ = TestDisplay::Start(); }
  static void TearDownTestSuite() { TestDisplay::Stop(); }
  void SetUp() override {
    if (!start_error_.empty()) GTEST_SKIP() << start_error_;
  }

  // The screen as the game draws it in a window of its size, its keys pressed one after another,
  // once it has settled.
  static WindowShot LayOut(const Screen& screen) {
    WindowShot shot = TestDisplay::Play(
        {.size = screen.size, .stored = screen.stored, .extra_args = screen.extra_args, .road = screen.road},
        [&](GameWindow& window) {
          Picture view = MenuShown(window);
          std::vector<std::string> keys = screen.keys;
          if (screen.starts_run) {
            window.Key(keys.front());
            keys.erase(keys.begin());
            view = window.WaitFor("the run under way",
                                  [](const Picture& shown) { return !PlayOrResume(shown); });
            if (screen.ranked)
              view = window.WaitFor("the ranking shown", [](const Picture& shown) {
                return shown.FindBand(kPlayOrange, kShaded, kRankingRowShare).has_value();
              });
            if (screen.crashes)
              window.WaitFor("the game-over card", [](const Picture& shown) {
                return shown.FindBand(kAgainBlue, kShaded, kButtonRowShare).has_value();
              });
            if (keys.empty() && !screen.crashes) return view;
          }
          PressKeys(window, keys, view);
          return Settled(window, screen.name);
        });
    if (shot.ui) shot.ui = shot.ui->Under(screen.on_top);
    KeepForALook(screen, shot);
    return shot;
  }

  // DRIFT_LAYOUT_SHOTS names a folder where a person can look at every screen the test laid out.
  static void KeepForALook(const Screen& screen, const WindowShot& shot) {
    const char* keep = std::getenv("DRIFT_LAYOUT_SHOTS");
    if (keep && *keep) shot.SaveView(fs::path(keep) / (screen.name + ".png"));
  }

  static inline std::string start_error_;
};

std::string Lines(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += "  " + p + "\n";
  return out;
}

TEST_P(WindowLayout, TextsStayClearReadableAndInsideAndTargetsFitAFinger) {
  const WindowShot shot = LayOut(GetParam());
  ASSERT_TRUE(shot.Played()) << shot.Describe();
  const UiBoxes& ui = *shot.ui;
  ASSERT_FALSE(ui.texts().empty()) << "no text drawn";
  ASSERT_EQ(shot.view->width(), static_cast<int>(ui.view_width));
  EXPECT_EQ(Lines(TextsCoveringTexts(ui)), "");
  EXPECT_EQ(Lines(TextsOverControls(ui)), "");
  EXPECT_EQ(Lines(TextsAtTheEdges(ui, kSideMargin * ui.view_width)), "");
  EXPECT_EQ(Lines(SmallTargets(ui)), "");
  // The ground each text is read against is the frame that drew it.
  EXPECT_EQ(Lines(SmallTextsWithoutContrast(ui, *shot.last_frame)), "");
}

// The race menu with its grid: rivals placed, and a level just reached getting its moment.
const std::map<std::string, int> kRace{{"coop", 1}, {"exp", 0}, {"level_seen", 0}};
// The race menu with its level's moment seen already.
const std::map<std::string, int> kRaceSeen{{"coop", 1}, {"exp", 0}, {"level_seen", 1}};
// Enough gems that the garage's buttons are all live.
const std::map<std::string, int> kRich{{"gem", 900}};

std::vector<Screen> Screens() {
  std::vector<Screen> screens;
  for (const std::string size : {"360x640", "489x870", "720x1280", "390x844"}) {
    screens.push_back({"solo_menu_" + size, size, {}, {}, false, {}, {}});
    screens.push_back({"race_menu_" + size, size, kRace, {}, false, {}, {}});
  }
  for (const std::string size : {"360x640", "390x844"})
    // The menu on a day's road: its week of bests and the time to the next road.
    screens.push_back({"daily_menu_" + size, size, {}, {}, false, {}, {}, {"--daily", "2027-01-09"}});
  // The settings' switches, the garage's pills and the pause card, on the smallest phone.
  screens.push_back({"settings_360x640",
                     "360x640",
                     {},
                     {"Tab", "Up", "Up", "Return"},
                     false,
                     {"Scene/Canvas/Menu/Settings"},
                     {}});
  screens.push_back({"garage_360x640",
                     "360x640",
                     kRich,
                     {"Tab", "Right", "Return"},
                     false,
                     {"Scene/Canvas/Garage", "Scene/Canvas/GemCounter"},
                     {}});
  screens.push_back({"pause_360x640", "360x640", {}, {"Return", "Escape"}, true, {}, {}});
  // A race under way with the frame times shown (F3): the overlay keeps off the run's own texts.
  screens.push_back({"race_run_360x640",
                     "360x640",
                     kRaceSeen,
                     {"Return"},
                     true,
                     {},
                     {"--frame-times"},
                     WindowRun().road,
                     true});
  // The solo game-over card: AGAIN and SHARE side by side.
  screens.push_back({"over_360x640",
                     "360x640",
                     {},
                     {"Return"},
                     true,
                     {"Scene/Canvas/Over"},
                     {},
                     WindowRun().road,
                     false,
                     true});
  return screens;
}

INSTANTIATE_TEST_SUITE_P(FirstScreens, WindowLayout, testing::ValuesIn(Screens()),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
}  // namespace test_support
