// The game played in its real window, on an X server of the test's own, with real pointer and
// focus events: what a player sees on the menu, in a run and on the game-over card, read from the
// game's own screenshots of its last frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/app/drift_process.h"
#include "support/app/game_window.h"
#include "support/app/screen_picture.h"
#include "support/app/store_files.h"
#include "support/app/ui_boxes.h"
#include "support/app/window_shot.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchDir;

// Colours as the scene and its sprites draw them.
constexpr Rgb kRoad{0x3b, 0x41, 0x50};        // the track pieces' asphalt
constexpr Rgb kCard = kRoad;                  // the game-over card is painted the same slate
constexpr Rgb kCarBody{0xe7, 0x34, 0x3f};     // the red of the default car's sprite
constexpr Rgb kPlayOrange{0xf4, 0x85, 0x3c};  // the start button, #ff8a3d on its sprite's face
constexpr Rgb kAgainBlue{0x4c, 0xb5, 0xf5};   // the restart button
constexpr Rgb kWhite{0xff, 0xff, 0xff};       // interface text
constexpr Rgb kGold{0xff, 0xd2, 0x3f};        // the perfect text, the countdown and NEW BEST
constexpr int kFlat = 3;                      // a flat colour, blended at its edges only
constexpr int kSprite = 12;                   // a scaled, turned sprite
constexpr int kShaded = 28;                   // a button sprite's shading
// A button runs across half the view; the logo's letters or a kerb stripe cover far less of a row.
constexpr double kButtonRowShare = 0.3;

// Parts of the view, from the canvas layout in scenes/main.json.
constexpr Area kGemCounter{0.6, 0, 1, 0.1};        // top right: the counter's pill and number
constexpr Area kCardMiddle{0.2, 0.32, 0.8, 0.54};  // well inside the game-over card
constexpr Area kNewBest{0.2, 0.52, 0.8, 0.57};     // the line at the foot of the game-over card
constexpr Area kScore{0.35, 0.02, 0.65, 0.1};      // top middle: the run's score
constexpr Area kHint{0.2, 0.7, 0.8, 0.82};         // low in the middle: the first runs' hint
constexpr Area kLevelUp{0.25, 0.37, 0.75, 0.42};   // over the mode card's level bar
constexpr double kCardBottom = 0.58;               // the card's lower edge

// Another screen changes most of the view; the same screen a moment later about an eighth of it.
constexpr int kScreenTolerance = 24;
constexpr double kOtherScreen = 0.4;
constexpr double kSameScreen = 0.2;

// Times, in seconds. --seconds counts the game's loop; the steps count from the click on PLAY.
// Never holding, the car runs off the road at the second bend, about 3.6 s into the run.
constexpr double kMenuSeconds = 1.0;
constexpr double kRunSeconds = 2.5;
constexpr double kOverSeconds = 6.0;
constexpr double kPauseSeconds = 2.5;
constexpr double kPausedAway = 0.6;       // the run pauses here
constexpr double kFocusBack = 1.6;        // the window has the focus again, the card still up
constexpr double kResumeClick = 3.0;      // RESUME is clicked here, long after the car would have crashed
constexpr double kCountingSeconds = 3.9;  // inside the countdown that follows
constexpr double kResumedSeconds = 6.0;   // the run goes on after it
// "HOLD" shows while a drift point is within reach, which comes and goes with each point; a slow
// start (a sanitizer build, a busy machine) shifts those moments, so a few are looked at.
constexpr double kHintMoments[] = {1.4, 1.7, 2.0, 2.3};

using Shot = WindowShot;

// The game ended by itself, kept its store, and drew the frame it was asked for.
testing::AssertionResult Played(const Shot& shot) {
  if (!shot.Played()) return testing::AssertionFailure() << shot.Describe();
  return testing::AssertionSuccess();
}

// The pause card's countdown is drawn in the shot's last frame.
bool CountingDown(const Shot& shot) {
  return std::ranges::any_of(shot.ui->texts(),
                             [](const UiBox* text) { return text->path.ends_with("Paused/Countdown"); });
}

std::string Stored(const Shot& shot, const std::string& key) {
  const auto rows = ReadRows(shot.progress);
  const auto row = rows.find(key);
  return row == rows.end() ? "(none)" : row->second;
}

class WindowPlay : public testing::Test {
 protected:
  static void SetUpTestSuite() { start_error_ = TestDisplay::Start(); }
  static void TearDownTestSuite() {
    shots_.clear();
    TestDisplay::Stop();
  }
  void SetUp() override {
    if (!start_error_.empty()) GTEST_SKIP() << start_error_;
  }

  // The game in a 360x640 window for `seconds` of its loop on a fresh store (holding `stored`
  // as well), with these arguments besides, while `play` drives it.
  static Shot Play(double seconds, const std::function<void(GameWindow&)>& play,
                   const std::map<std::string, int>& stored = {},
                   const std::vector<std::string>& extra_args = {}) {
    return TestDisplay::Play(
        {.size = "360x640", .seconds = seconds, .stored = stored, .extra_args = extra_args}, play);
  }

  // Each screen is played once for all the tests that look at it.
  static const Shot& Cached(const std::string& name, const std::function<Shot()>& make) {
    auto found = shots_.find(name);
    if (found == shots_.end()) found = shots_.emplace(name, make()).first;
    return found->second;
  }

  static const Shot& Menu() {
    return Cached("menu", [] { return Play(kMenuSeconds, [](GameWindow&) {}); });
  }

  static std::optional<Band> PlayButton() {
    const Shot& menu = Menu();
    return menu.view ? menu.view->FindBand(kPlayOrange, kShaded, kButtonRowShare) : std::nullopt;
  }

  // A run from the menu: PLAY is clicked where the menu shows it (found before this game starts),
  // then `then` plays on.
  static Shot PlayFromMenu(double seconds, const std::function<void(GameWindow&)>& then,
                           const std::map<std::string, int>& stored = {}) {
    const std::optional<Band> button = PlayButton();
    if (!button) {
      Shot shot;
      shot.problem = "the menu shows no PLAY button to click\n" + Menu().Describe();
      return shot;
    }
    return Play(
        seconds,
        [&](GameWindow& window) {
          window.ClickAt(*Menu().view, button->centre_x, button->centre_y);
          then(window);
        },
        stored);
  }

  // A short hold on the first straight, and its release.
  static void TouchOnTheFirstStraight(GameWindow& window) {
    window.WaitUntil(0.5);
    window.Press();
    window.WaitUntil(0.8);
    window.Release();
  }

  static const Shot& Run() {
    return Cached("run", [] { return PlayFromMenu(kRunSeconds, TouchOnTheFirstStraight); });
  }

  static const Shot& Over() {
    return Cached("over", [] { return PlayFromMenu(kOverSeconds, [](GameWindow&) {}); });
  }

  // The same, after a short hold on the first straight: the run is the player's own.
  static const Shot& OverAfterATouch() {
    return Cached("over after a touch", [] { return PlayFromMenu(kOverSeconds, TouchOnTheFirstStraight); });
  }

  // Escape in a run, and the pause card it brings up.
  static const Shot& Paused() {
    return Cached("paused", [] {
      return PlayFromMenu(kPauseSeconds, [](GameWindow& window) {
        window.WaitUntil(kPausedAway);
        window.Key("Escape");
      });
    });
  }

  // The card's buttons: RESUME (orange) over RESTART (blue), as the paused view shows them.
  static std::optional<std::pair<Band, Band>> PauseButtons() {
    const Shot& paused = Paused();
    if (!paused.view) return std::nullopt;
    const auto resume = paused.view->FindBand(kPlayOrange, kShaded, kButtonRowShare);
    const auto restart = paused.view->FindBand(kAgainBlue, kShaded, kButtonRowShare);
    if (!resume || !restart) return std::nullopt;
    return std::pair{*resume, *restart};
  }

  // A run that loses the focus, gets it back and is resumed with the card's RESUME; the view at
  // `seconds`.
  static Shot Resumed(double seconds) {
    const auto buttons = PauseButtons();
    if (!buttons) {
      Shot shot;
      shot.problem = "the pause card shows no RESUME and RESTART buttons\n" + Paused().Describe();
      return shot;
    }
    return PlayFromMenu(seconds, [&](GameWindow& window) {
      window.WaitUntil(kPausedAway);
      window.FocusAway();
      window.WaitUntil(kFocusBack);
      window.FocusBack();
      window.WaitUntil(kResumeClick);
      window.ClickAt(*Paused().view, buttons->first.centre_x, buttons->first.centre_y);
    });
  }

  static inline std::string start_error_;
  static inline std::map<std::string, Shot> shots_;
};

// A run under way: the menu and its button gone, no game-over card, the car on the road in the
// middle of the view (the camera follows it), the gem counter's number at the top.
void ExpectARunOnTheRoad(const Shot& shot) {
  SCOPED_TRACE(shot.timeline);
  const Picture& view = *shot.view;
  EXPECT_FALSE(view.FindBand(kPlayOrange, kShaded, kButtonRowShare))
      << "the menu's PLAY button is still shown";
  EXPECT_FALSE(view.FindBand(kAgainBlue, kShaded, kButtonRowShare)) << "the game-over card is shown";
  EXPECT_GE(view.Share(kRoad, kFlat), 0.1) << "too little road drawn";
  EXPECT_GE(view.Count(kCarBody, kSprite), 100)
      << "the car is not drawn in its own colours (paused, it is dimmed)";
  const auto car = view.Centre(kCarBody, kSprite);
  ASSERT_TRUE(car) << "no car";
  EXPECT_GT(car->first, 0.15 * view.width()) << "the camera lost the car";
  EXPECT_LT(car->first, 0.85 * view.width()) << "the camera lost the car";
  EXPECT_GT(car->second, 0.15 * view.height()) << "the camera lost the car";
  EXPECT_LT(car->second, 0.85 * view.height()) << "the camera lost the car";
  EXPECT_GE(view.Count(kWhite, kFlat, kGemCounter), 20) << "no number in the gem counter";
}

TEST_F(WindowPlay, MenuShowsThePlayButtonAndStartsTheStore) {
  const Shot& menu = Menu();
  ASSERT_TRUE(Played(menu));
  const std::optional<Band> button = PlayButton();
  ASSERT_TRUE(button) << "no wide orange button on the menu";
  EXPECT_NEAR(button->centre_x, menu.view->width() / 2.0, 0.1 * menu.view->width());
  EXPECT_GT(button->centre_y, 0.5 * menu.view->height()) << "the start button sits in the lower half";
  EXPECT_EQ(Stored(menu, "highscore"), "int:0");
}

// The click on PLAY starts the run, and a short hold and release on the first straight leave the
// car on the road.
TEST_F(WindowPlay, ClickingPlayThenHoldingAndLettingGoPlaysARun) {
  const Shot& run = Run();
  ASSERT_TRUE(Played(run));
  ExpectARunOnTheRoad(run);
  EXPECT_GE(ShareDiffering(*run.view, *Menu().view, kScreenTolerance), kOtherScreen)
      << "the run looks like the menu";
}

TEST_F(WindowPlay, NeverHoldingRunsOffTheRoadOntoTheGameOverCard) {
  const Shot& over = Over();
  ASSERT_TRUE(Played(over));
  const Picture& view = *over.view;
  EXPECT_GE(view.Share(kCard, kFlat, kCardMiddle), 0.8) << "no game-over card in the middle";
  EXPECT_GE(view.Share(kWhite, kFlat, kCardMiddle), 0.005) << "the card shows no score";
  const std::optional<Band> again = view.FindBand(kAgainBlue, kShaded, kButtonRowShare);
  ASSERT_TRUE(again) << "no restart button";
  EXPECT_GT(again->centre_y, kCardBottom * view.height()) << "the restart button sits under the card";
  // The car drove itself past a score marker or two, which beats no best: the run is not the
  // player's.
  EXPECT_EQ(Stored(over, "highscore"), "int:0") << "an untouched run set a best";
  EXPECT_GE(ShareDiffering(view, *Menu().view, kScreenTolerance), kOtherScreen) << "it looks like the menu";
  const Shot& run = Run();
  ASSERT_TRUE(Played(run));
  EXPECT_GE(ShareDiffering(view, *run.view, kScreenTolerance), kOtherScreen) << "it looks like a run";
}

// The keyboard alone: Enter presses the menu's main button, PLAY; in the run Space is the finger.
TEST_F(WindowPlay, TheKeyboardAlonePlaysFromTheMenuThroughARun) {
  const Shot run = Play(kRunSeconds, [](GameWindow& window) {
    window.Key("Return");
    window.WaitUntil(0.5);
    window.KeyDown("space");
    window.WaitUntil(0.8);
    window.KeyUp("space");
  });
  ASSERT_TRUE(Played(run));
  ExpectARunOnTheRoad(run);
}

// Tab shows the focus on PLAY, the arrows move it (right to the garage, up through the mode card
// to the settings, whose switches open to its right), Enter presses; Escape closes the garage.
TEST_F(WindowPlay, TheKeyboardReachesTheGarageAndTheSettings) {
  const auto keys = [](std::vector<std::string> names) {
    return [names](GameWindow& window) {
      for (const std::string& name : names) {
        window.Key(name);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
      }
    };
  };
  const Shot garage = Play(kMenuSeconds + 1, keys({"Tab", "Right", "Return"}));
  ASSERT_TRUE(Played(garage));
  EXPECT_GE(ShareDiffering(*garage.view, *Menu().view, kScreenTolerance), kOtherScreen) << "no garage";
  const Shot closed = Play(kMenuSeconds + 1.5, keys({"Tab", "Right", "Return", "Escape"}));
  ASSERT_TRUE(Played(closed));
  EXPECT_LT(ShareDiffering(*closed.view, *Menu().view, kScreenTolerance), kSameScreen)
      << "the garage stays open";
  // The settings' first switch is the sound: pressed, it is switched off and stored so.
  const Shot settings = Play(kMenuSeconds + 1.5, keys({"Tab", "Up", "Up", "Return", "Right", "Return"}));
  ASSERT_TRUE(Played(settings));
  EXPECT_EQ(Stored(settings, "disable_audio"), "int:1") << settings.timeline;
  // The third brings the first runs' hint back.
  const Shot hint_again =
      Play(kMenuSeconds + 1.5, keys({"Tab", "Up", "Up", "Return", "Right", "Right", "Right", "Return"}),
           {{"drift_learnt", 1}});
  ASSERT_TRUE(Played(hint_again));
  EXPECT_EQ(Stored(hint_again, "drift_learnt"), "(none)") << hint_again.timeline;
}

// A crash, and Enter on the game-over card plays again from the menu.
TEST_F(WindowPlay, TheKeyboardPlaysAgainFromTheGameOverCard) {
  const Shot again = Play(kOverSeconds + 1.5, [](GameWindow& window) {
    window.Key("Return");
    window.WaitUntil(0.5);
    window.KeyDown("space");
    window.WaitUntil(0.8);
    window.KeyUp("space");
    window.WaitUntil(kOverSeconds - 0.5);
    window.Key("Return");
  });
  ASSERT_TRUE(Played(again));
  const std::optional<Band> play = again.view->FindBand(kPlayOrange, kShaded, kButtonRowShare);
  ASSERT_TRUE(play) << "no menu after the game-over card";
  EXPECT_NEAR(play->centre_y, PlayButton()->centre_y, 0.02 * again.view->height());
  const std::string best = Stored(again, "highscore");
  ASSERT_TRUE(best.starts_with("int:")) << best;
  EXPECT_GT(std::stoi(best.substr(4)), 0) << "no run was played";
}

// Escape pauses; Enter presses RESUME, the card's main button.
TEST_F(WindowPlay, TheKeyboardPausesAndResumes) {
  const Shot resumed = Play(kResumedSeconds, [](GameWindow& window) {
    window.Key("Return");
    window.WaitUntil(kPausedAway);
    window.Key("Escape");
    window.WaitUntil(kResumeClick);
    window.Key("Return");
  });
  ASSERT_TRUE(Played(resumed));
  ExpectARunOnTheRoad(resumed);
}

// On a fresh store the first drift point comes with "HOLD"; a store that has learnt the drift
// shows nothing there. A run of good drifts (the autoplayer's) makes the store learn it as it ends.
TEST_F(WindowPlay, TheHintShowsUntilTheStoreHasLearntTheDrift) {
  const auto hint_seen = [](const std::map<std::string, int>& stored, std::string& timelines) {
    for (const double moment : kHintMoments) {
      const Shot shot = PlayFromMenu(
          moment, [](GameWindow&) {}, stored);
      const testing::AssertionResult played = Played(shot);
      EXPECT_TRUE(played);
      if (!played) return false;
      timelines += shot.timeline;
      if (shot.view->Count(kPlayOrange, kSprite, kHint) >= 150) return true;
    }
    return false;
  };
  std::string fresh, learnt;
  EXPECT_TRUE(hint_seen({}, fresh)) << "no hint on a fresh store\n" << fresh;
  EXPECT_FALSE(hint_seen({{"drift_learnt", 1}}, learnt)) << "the hint shows on a store that learnt it\n"
                                                         << learnt;

  ScratchDir folder;
  DriftRun autoplay;
  autoplay.args = {"--headless", "--autoplay", "--runs", "1", "--prefs", (folder.path() / "p.db").string()};
  const DriftResult played = RunDrift(autoplay);
  ASSERT_EQ(played.exit_code, 0) << played.Describe();
  EXPECT_EQ(ReadRows(folder.path() / "p.db")["drift_learnt"], "int:1") << "good drifts are not learnt";
}

// A level reached since the menu last showed one gets its moment on the race face, once.
TEST_F(WindowPlay, ANewLevelGetsItsMomentOnTheMenu) {
  // No experience yet is level 1.
  const Shot risen = Play(kMenuSeconds, [](GameWindow&) {}, {{"coop", 1}, {"exp", 0}, {"level_seen", 0}});
  ASSERT_TRUE(Played(risen));
  EXPECT_GE(risen.view->Count(kGold, kFlat, kLevelUp), 300) << "no LEVEL UP on the menu";
  EXPECT_EQ(Stored(risen, "level_seen"), "int:1");
  const Shot seen = Play(kMenuSeconds, [](GameWindow&) {}, {{"coop", 1}, {"exp", 0}, {"level_seen", 1}});
  ASSERT_TRUE(Played(seen));
  EXPECT_LT(seen.view->Count(kGold, kFlat, kLevelUp), 50) << "LEVEL UP for a level already seen";
}

// The run's score is in the in-run panel.
TEST_F(WindowPlay, TheRunShowsItsScoreAtTheTop) {
  const Shot& run = Run();
  ASSERT_TRUE(Played(run));
  EXPECT_GE(run.view->Count(kWhite, kFlat, kScore), 30) << "no score at the top of the run";
}

// The first run of the player's own beats the fresh store's best of 0; against a best of 999, or
// when the player never touched the screen, nothing is beaten.
TEST_F(WindowPlay, TheGameOverCardCelebratesOnlyANewBest) {
  const Shot& first = OverAfterATouch();
  ASSERT_TRUE(Played(first));
  EXPECT_GE(first.view->Count(kGold, kFlat, kNewBest), 40) << "no NEW BEST line on the card";
  EXPECT_LT(Over().view->Count(kGold, kFlat, kNewBest), 10) << "NEW BEST for a run never touched";
  const Shot beaten = PlayFromMenu(kOverSeconds, [](GameWindow&) {}, {{"highscore", 999}});
  ASSERT_TRUE(Played(beaten));
  ASSERT_GE(beaten.view->Share(kCard, kFlat, kCardMiddle), 0.8) << "no game-over card";
  EXPECT_LT(beaten.view->Count(kGold, kFlat, kNewBest), 10) << "NEW BEST below a best of 999";
  EXPECT_EQ(Stored(beaten, "highscore"), "int:999");
}

// Escape in a run brings up the card over the dimmed run: RESUME above RESTART.
TEST_F(WindowPlay, EscapeInARunShowsThePauseCard) {
  const Shot& paused = Paused();
  ASSERT_TRUE(Played(paused));
  const auto buttons = PauseButtons();
  ASSERT_TRUE(buttons) << "no RESUME and RESTART buttons";
  EXPECT_LT(buttons->first.centre_y, buttons->second.centre_y) << "RESUME sits under RESTART";
  EXPECT_LT(paused.view->Count(kCarBody, kSprite), 100) << "the run behind the card is not dimmed";
}

// Without the pause the car would have crashed long before the screenshots; RESUME counts the
// player back in before the car moves on.
TEST_F(WindowPlay, LosingFocusPausesTheRunAndResumeCountsBackIn) {
  const Shot counting = Resumed(kCountingSeconds);
  ASSERT_TRUE(Played(counting));
  EXPECT_TRUE(CountingDown(counting)) << "no countdown after RESUME";
  EXPECT_FALSE(counting.view->FindBand(kAgainBlue, kShaded, kButtonRowShare)) << "the card is still up";
  const Shot resumed = Resumed(kResumedSeconds);
  ASSERT_TRUE(Played(resumed));
  ExpectARunOnTheRoad(resumed);
  EXPECT_FALSE(CountingDown(resumed)) << "the countdown never ends";
}

TEST_F(WindowPlay, RestartOnThePauseCardGoesBackToTheMenu) {
  const auto buttons = PauseButtons();
  ASSERT_TRUE(buttons) << "no RESUME and RESTART buttons";
  const Shot menu = PlayFromMenu(kPauseSeconds + 1, [&](GameWindow& window) {
    window.WaitUntil(kPausedAway);
    window.Key("Escape");
    window.WaitUntil(kPausedAway + 0.6);
    window.ClickAt(*Paused().view, buttons->second.centre_x, buttons->second.centre_y);
  });
  ASSERT_TRUE(Played(menu));
  // A new menu: its track is another, but PLAY is where the menu has it, not where RESUME was.
  const std::optional<Band> play = menu.view->FindBand(kPlayOrange, kShaded, kButtonRowShare);
  ASSERT_TRUE(play) << "no menu after RESTART";
  EXPECT_NEAR(play->centre_y, PlayButton()->centre_y, 0.02 * menu.view->height()) << "the card is still up";
  EXPECT_LT(menu.view->Count(kWhite, kFlat, kScore), 30) << "the run's score is still shown";
}

// Escape on the menu pauses nothing: the menu stays as it is.
TEST_F(WindowPlay, EscapeOnTheMenuChangesNothing) {
  const Shot menu = Play(kMenuSeconds + 0.5, [](GameWindow& window) { window.Key("Escape"); });
  ASSERT_TRUE(Played(menu));
  EXPECT_LT(ShareDiffering(*menu.view, *Menu().view, kScreenTolerance), kSameScreen) << "the menu changed";
}

// --fps caps the window's rate as well; --frame-times shows the overlay in the bottom-left corner,
// out of the run's way, and --frame-log writes the time between the frames shown.
TEST_F(WindowPlay, FpsCapsTheWindowWhileTheOverlayShowsTheFrameTimes) {
  const ScratchDir logs;
  const fs::path log = logs.path() / "frames.txt";
  const Shot menu = Play(kMenuSeconds, [](GameWindow&) {}, {},
                         {"--fps", "30", "--frame-times", "--frame-log", log.string()});
  ASSERT_TRUE(Played(menu));
  std::ifstream lines(log);
  std::vector<double> intervals;
  for (double ms; lines >> ms;) intervals.push_back(ms);
  ASSERT_GE(intervals.size(), 10u) << menu.Describe();
  std::nth_element(intervals.begin(), intervals.begin() + intervals.size() / 2, intervals.end());
  EXPECT_NEAR(intervals[intervals.size() / 2], 1000.0 / 30, 5) << "the median frame interval, in ms";
  const std::vector<const UiBox*> texts = menu.ui->texts();
  const auto overlay = std::ranges::find_if(texts, [](const UiBox* t) { return t->path == "frame times"; });
  ASSERT_NE(overlay, texts.end()) << "no frame times shown";
  EXPECT_NE((*overlay)->words.find("fps"), std::string::npos) << (*overlay)->words;
  EXPECT_LT((*overlay)->x, 0.05 * menu.view->width()) << "the frame times are not in the bottom-left corner";
  EXPECT_GT((*overlay)->y, 0.9 * menu.view->height()) << "the frame times are not in the bottom-left corner";
}

// No window manager runs on the test's X server, so full screen cannot be had: the window keeps
// its size and the whole view, through one switch and through two.
TEST_F(WindowPlay, FullScreenKeyKeepsTheWholePictureWithoutAWindowManager) {
  for (const int presses : {1, 2}) {
    SCOPED_TRACE(std::to_string(presses) + " presses of F11");
    const Shot menu = Play(kMenuSeconds, [&](GameWindow& window) {
      for (int i = 0; i < presses; ++i) window.Key("F11");
    });
    ASSERT_TRUE(Played(menu));
    const Picture& before = *Menu().view;
    ASSERT_EQ(menu.view->width(), before.width()) << menu.Describe();
    ASSERT_EQ(menu.view->height(), before.height()) << menu.Describe();
    EXPECT_LT(ShareDiffering(*menu.view, before, kScreenTolerance), kSameScreen)
        << "the menu looks different";
    EXPECT_TRUE(menu.view->FindBand(kPlayOrange, kShaded, kButtonRowShare)) << "no PLAY button";
  }
}

}  // namespace
}  // namespace test_support
