// The game played in its real window, on an X server of the test's own, with real pointer and
// focus events: what a player sees on the menu, in a run and on the game-over card, read back from
// the window as it shows it (each test waits for what it came to see, then ends the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
#include "support/app/window_sights.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchDir;

// Colours as the scene and its sprites draw them.
constexpr Rgb kRoad{0x3b, 0x41, 0x50};     // the track pieces' asphalt
constexpr Rgb kCard = kRoad;               // the game-over card is painted the same slate
constexpr Rgb kCarBody{0xe7, 0x34, 0x3f};  // the red of the default car's sprite
constexpr Rgb kWhite{0xff, 0xff, 0xff};    // interface text
constexpr Rgb kGold{0xff, 0xd2, 0x3f};     // the perfect text, the countdown and NEW BEST
constexpr int kFlat = 3;                   // a flat colour, blended at its edges only
constexpr int kSprite = 12;                // a scaled, turned sprite

// Parts of the view, from the canvas layout in scenes/main.json.
constexpr Area kGemCounter{0.6, 0, 1, 0.1};         // top right: the counter's pill and number
constexpr Area kCardMiddle{0.2, 0.32, 0.8, 0.54};   // well inside the game-over card
constexpr Area kNewBest{0.2, 0.52, 0.8, 0.57};      // the line at the foot of the game-over card
constexpr Area kScore{0.35, 0.02, 0.65, 0.1};       // top middle: the run's score
constexpr Area kCountdown{0.22, 0.13, 0.78, 0.34};  // high in the middle, off the car: the countdown
constexpr Area kHint{0.2, 0.7, 0.8, 0.82};          // low in the middle: the first runs' hint
constexpr Area kLevelUp{0.25, 0.37, 0.75, 0.42};    // over the mode card's level bar
constexpr double kCardBottom = 0.58;                // the card's lower edge

// Another screen changes most of the view; the same screen a moment later about an eighth of it.
constexpr double kOtherScreen = 0.4;
constexpr double kSameScreen = 0.2;
// How long a finger or a key is held down.
constexpr auto kHold = std::chrono::milliseconds(300);
// How long something that must not show is watched for: far longer than the game takes to show it
// (NEW BEST pops in within 0.7 s of the card, LEVEL UP as the menu opens).
constexpr double kWatchSeconds = 3;
// How long the frame rate is measured for.
constexpr double kFrameRateSeconds = 1.5;
// The bottom-left corner, where the frame times show.
constexpr Area kOverlay{0, 0.93, 0.45, 1};

// What the screens show, as a player sees them.
bool ShowsAButton(const Picture& view) {
  return PlayOrResume(view).has_value();
}
bool LeftTheMenu(const Picture& view) {
  return !ShowsAButton(view);
}
bool ShowsGameOverCard(const Picture& view) {
  const std::optional<Band> again = view.FindBand(kAgainBlue, kShaded, kButtonRowShare);
  return view.Share(kCard, kFlat, kCardMiddle) >= 0.8 && view.Share(kWhite, kFlat, kCardMiddle) >= 0.005 &&
         again && again->centre_y > kCardBottom * view.height();
}
// The pause card's buttons: RESUME (orange) and RESTART (blue).
std::optional<std::pair<Band, Band>> PauseButtons(const Picture& view) {
  const auto resume = view.FindBand(kPlayOrange, kShaded, kButtonRowShare);
  const auto restart = view.FindBand(kAgainBlue, kShaded, kButtonRowShare);
  if (!resume || !restart || view.Share(kCard, kFlat, kCardMiddle) >= 0.8) return std::nullopt;
  return std::pair{*resume, *restart};
}
bool ShowsPauseCard(const Picture& view) {
  return PauseButtons(view) && view.Count(kCarBody, kSprite) < 100;
}
bool ShowsCountdown(const Picture& view) {
  return view.Count(kGold, kFlat, kCountdown) >= 200 && !view.FindBand(kAgainBlue, kShaded, kButtonRowShare);
}
bool ShowsHint(const Picture& view) {
  return view.Count(kPlayOrange, kSprite, kHint) >= 150;
}
bool ShowsNewBest(const Picture& view) {
  return view.Count(kGold, kFlat, kNewBest) >= 40;
}

// What keeps a view from being a run under way: the menu and its button gone, no game-over card,
// the car on the road in the middle of the view (the camera follows it), the gem counter's number
// at the top. Empty for a run on the road.
std::string NotARunOnTheRoad(const Picture& view) {
  if (ShowsAButton(view)) return "the menu's PLAY button is still shown";
  if (view.FindBand(kAgainBlue, kShaded, kButtonRowShare)) return "the game-over card is shown";
  if (view.Share(kRoad, kFlat) < 0.1) return "too little road drawn";
  if (view.Count(kCarBody, kSprite) < 100)
    return "the car is not drawn in its own colours (paused, it is dimmed)";
  const auto car = view.Centre(kCarBody, kSprite);
  if (!car || car->first < 0.15 * view.width() || car->first > 0.85 * view.width() ||
      car->second < 0.15 * view.height() || car->second > 0.85 * view.height())
    return "the camera lost the car";
  if (view.Count(kWhite, kFlat, kGemCounter) < 20) return "no number in the gem counter";
  if (ShowsCountdown(view)) return "the countdown is still shown";
  return "";
}
bool RunOnTheRoad(const Picture& view) {
  return NotARunOnTheRoad(view).empty();
}

using Shot = WindowShot;

// The game ended when asked, kept its store, and showed what the test waited for.
testing::AssertionResult Played(const Shot& shot) {
  if (!shot.Played()) return testing::AssertionFailure() << shot.Describe();
  return testing::AssertionSuccess();
}

// The pause card's countdown was drawn in the game's last frame.
bool CountingDown(const Shot& shot) {
  return std::ranges::any_of(shot.ui->texts(),
                             [](const UiBox* text) { return text->path.ends_with("Paused/Countdown"); });
}

std::string Stored(const Shot& shot, const std::string& key) {
  const auto rows = ReadRows(shot.progress);
  const auto row = rows.find(key);
  return row == rows.end() ? "(none)" : row->second;
}

using Steps = WindowSteps;

// The pause card once its buttons stand still.
Picture PauseCardShown(GameWindow& window) {
  window.WaitFor("the pause card", ShowsPauseCard);
  return Steady(window, "the pause card's buttons", [](const Picture& view) {
    return PauseButtons(view) ? std::optional(PauseButtons(view)->second) : std::nullopt;
  });
}

// The game-over card, looked at until NEW BEST would have popped in (it does within 0.7 s of the
// card): the last view, with NEW BEST if it came.
Picture CardSettled(GameWindow& window) {
  Picture card = window.WaitFor("the game-over card", ShowsGameOverCard);
  window.SeenWithin(
      "NEW BEST",
      [&card](const Picture& view) {
        card = view;
        return ShowsNewBest(view);
      },
      kWatchSeconds);
  return card;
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

  // The game in a 360x640 window on a fresh store (holding `stored` as well), with these
  // arguments besides, while `steps` drive it; then the game is asked to end.
  static Shot Play(const Steps& steps, const std::map<std::string, int>& stored = {},
                   const std::vector<std::string>& extra_args = {}) {
    return TestDisplay::Play({.size = "360x640", .stored = stored, .extra_args = extra_args}, steps);
  }

  // Each screen is played once for all the tests that look at it.
  static const Shot& Cached(const std::string& name, const std::function<Shot()>& make) {
    auto found = shots_.find(name);
    if (found == shots_.end()) found = shots_.emplace(name, make()).first;
    return found->second;
  }

  static const Shot& Menu() {
    return Cached("menu", [] { return Play(MenuShown); });
  }

  static std::optional<Band> PlayButton() {
    const Shot& menu = Menu();
    return menu.view ? PlayOrResume(*menu.view) : std::nullopt;
  }

  // A run from the menu: PLAY is clicked where the menu shows it, once it does, and the run is
  // under way; then `then` plays on.
  static Shot PlayFromMenu(const Steps& then, const std::map<std::string, int>& stored = {}) {
    return Play(
        [&](GameWindow& window) {
          const Picture menu = MenuShown(window);
          const Band play = *PlayOrResume(menu);
          window.ClickAt(menu, play.centre_x, play.centre_y);
          window.WaitFor("the run under way", LeftTheMenu);
          return then(window);
        },
        stored);
  }

  // A short hold on the first straight, and its release.
  static void TouchOnTheFirstStraight(GameWindow& window) {
    window.Press();
    std::this_thread::sleep_for(kHold);
    window.Release();
  }

  // The run is looked at once the camera has followed the car well on from the start.
  static const Shot& Run() {
    return Cached("run", [] {
      const Picture menu = *Menu().view;
      return PlayFromMenu([menu](GameWindow& window) {
        TouchOnTheFirstStraight(window);
        return window.WaitFor("a run on the road, away from the start", [&menu](const Picture& view) {
          return RunOnTheRoad(view) && ShareDiffering(view, menu, kScreenTolerance) >= kOtherScreen;
        });
      });
    });
  }

  // Never touched: the car runs off the road by itself.
  static const Shot& Over() {
    return Cached("over",
                  [] { return PlayFromMenu([](GameWindow& window) { return CardSettled(window); }); });
  }

  // The same, after a short hold on the first straight: the run is the player's own, and beats the
  // fresh store's best.
  static const Shot& OverAfterATouch() {
    return Cached("over after a touch", [] {
      return PlayFromMenu([](GameWindow& window) {
        TouchOnTheFirstStraight(window);
        return window.WaitFor("the game-over card with NEW BEST", [](const Picture& view) {
          return ShowsGameOverCard(view) && ShowsNewBest(view);
        });
      });
    });
  }

  // Escape in a run, and the pause card it brings up.
  static const Shot& Paused() {
    return Cached("paused", [] {
      return PlayFromMenu([](GameWindow& window) {
        window.Key("Escape");
        return PauseCardShown(window);
      });
    });
  }

  static inline std::string start_error_;
  static inline std::map<std::string, Shot> shots_;
};

void ExpectARunOnTheRoad(const Shot& shot) {
  EXPECT_EQ(NotARunOnTheRoad(*shot.view), "") << shot.timeline;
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
  const Shot run = Play([](GameWindow& window) {
    MenuShown(window);
    window.Key("Return");
    window.WaitFor("the run under way", LeftTheMenu);
    window.KeyDown("space");
    std::this_thread::sleep_for(kHold);
    window.KeyUp("space");
    return window.WaitFor("a run on the road", RunOnTheRoad);
  });
  ASSERT_TRUE(Played(run));
  ExpectARunOnTheRoad(run);
}

using Sight = std::function<bool(const Picture&)>;

// Keys pressed one at a time, each once the window shows what the one before it did (the focus
// frame moved, a panel opened or closed); after the last, until the window shows `last_does`.
Steps KeysOnTheMenu(std::vector<std::string> names, const std::string& what = {},
                    const Sight& last_does = {}) {
  return [=](GameWindow& window) {
    Picture view = MenuShown(window);
    if (!last_does) return PressKeys(window, names, view);
    view = PressKeys(window, {names.begin(), names.end() - 1}, view);
    window.Key(names.back());
    return window.WaitFor(what, last_does);
  };
}

// The same, until the store shows `key` as `row` ("int:N", or "(none)": the key gone).
Steps KeysOnTheMenuStoring(std::vector<std::string> names, const std::string& key, const std::string& row) {
  return KeysOnTheMenu(names, key + " stored as " + row, [key, row](const Picture&) {
    const auto rows = ReadRows(TestDisplay::Store());
    const auto found = rows.find(key);
    return (found == rows.end() ? std::string("(none)") : found->second) == row;
  });
}

// Tab shows the focus on PLAY, the arrows move it (right to the garage, up through the mode card
// to the settings, whose switches drop down below it), Enter presses; Escape closes the garage.
TEST_F(WindowPlay, TheKeyboardReachesTheGarageAndTheSettings) {
  const Picture menu = *Menu().view;
  const Shot garage = Play(KeysOnTheMenu({"Tab", "Right", "Return"}, "the garage", [&](const Picture& view) {
    return ShareDiffering(view, menu, kScreenTolerance) >= kOtherScreen;
  }));
  ASSERT_TRUE(Played(garage));
  EXPECT_GE(ShareDiffering(*garage.view, *Menu().view, kScreenTolerance), kOtherScreen) << "no garage";
  const Shot closed =
      Play(KeysOnTheMenu({"Tab", "Right", "Return", "Escape"}, "the menu again", [&](const Picture& view) {
        return ShareDiffering(view, menu, kScreenTolerance) < kSameScreen;
      }));
  ASSERT_TRUE(Played(closed));
  EXPECT_LT(ShareDiffering(*closed.view, *Menu().view, kScreenTolerance), kSameScreen)
      << "the garage stays open";
  // The settings' first switch is the sound: pressed, it is switched off and stored so.
  const Shot settings =
      Play(KeysOnTheMenuStoring({"Tab", "Up", "Up", "Return", "Down", "Return"}, "disable_audio", "int:1"));
  ASSERT_TRUE(Played(settings));
  EXPECT_EQ(Stored(settings, "disable_audio"), "int:1") << settings.timeline;
  // The fourth, below the ghost's, brings the first runs' hint back.
  const Shot hint_again =
      Play(KeysOnTheMenuStoring({"Tab", "Up", "Up", "Return", "Down", "Down", "Down", "Down", "Return"},
                                "drift_learnt", "(none)"),
           {{"drift_learnt", 1}});
  ASSERT_TRUE(Played(hint_again));
  EXPECT_EQ(Stored(hint_again, "drift_learnt"), "(none)") << hint_again.timeline;
}

// A crash, and Enter on the game-over card plays again from the menu.
TEST_F(WindowPlay, TheKeyboardPlaysAgainFromTheGameOverCard) {
  const Shot again = Play([](GameWindow& window) {
    MenuShown(window);
    window.Key("Return");
    window.WaitFor("the run under way", LeftTheMenu);
    window.KeyDown("space");
    std::this_thread::sleep_for(kHold);
    window.KeyUp("space");
    window.WaitFor("the game-over card", ShowsGameOverCard);
    window.Key("Return");
    return window.WaitFor("the menu again",
                          [](const Picture& view) { return ShowsAButton(view) && !ShowsGameOverCard(view); });
  });
  ASSERT_TRUE(Played(again));
  const std::optional<Band> play = PlayOrResume(*again.view);
  ASSERT_TRUE(play) << "no menu after the game-over card";
  EXPECT_NEAR(play->centre_y, PlayButton()->centre_y, 0.02 * again.view->height());
  const std::string best = Stored(again, "highscore");
  ASSERT_TRUE(best.starts_with("int:")) << best;
  EXPECT_GT(std::stoi(best.substr(4)), 0) << "no run was played";
}

// Escape pauses; Enter presses RESUME, the card's main button.
TEST_F(WindowPlay, TheKeyboardPausesAndResumes) {
  const Shot resumed = Play([](GameWindow& window) {
    MenuShown(window);
    window.Key("Return");
    window.WaitFor("the run under way", LeftTheMenu);
    window.Key("Escape");
    PauseCardShown(window);
    window.Key("Return");
    window.WaitFor("the countdown", ShowsCountdown);
    return window.WaitFor("the run on the road again", RunOnTheRoad);
  });
  ASSERT_TRUE(Played(resumed));
  ExpectARunOnTheRoad(resumed);
}

// On a fresh store drift points come with "HOLD" in the first run; a store that has learnt the
// drift shows nothing. A run of good drifts (the autoplayer's) makes the store learn it as it ends.
TEST_F(WindowPlay, TheHintShowsUntilTheStoreHasLearntTheDrift) {
  const auto hint_seen = [](const std::map<std::string, int>& stored) {
    bool seen = false;
    const Shot shot = PlayFromMenu(
        [&seen](GameWindow& window) {
          seen = window.SeenBefore("HOLD", ShowsHint, ShowsGameOverCard);
          return window.Look();
        },
        stored);
    EXPECT_TRUE(Played(shot));
    return std::pair{seen, shot.timeline};
  };
  const auto [fresh, fresh_steps] = hint_seen({});
  EXPECT_TRUE(fresh) << "no hint on a fresh store\n" << fresh_steps;
  const auto [learnt, learnt_steps] = hint_seen({{"drift_learnt", 1}});
  EXPECT_FALSE(learnt) << "the hint shows on a store that learnt it\n" << learnt_steps;

  ScratchDir folder;
  DriftRun autoplay;
  autoplay.args = {"--headless", "--autoplay", "--runs", "1", "--prefs", (folder.path() / "p.db").string()};
  const DriftResult played = RunDrift(autoplay);
  ASSERT_EQ(played.exit_code, 0) << played.Describe();
  EXPECT_EQ(ReadRows(folder.path() / "p.db")["drift_learnt"], "int:1") << "good drifts are not learnt";
}

// A level reached since the menu last showed one gets its moment on the race face, once.
TEST_F(WindowPlay, ANewLevelGetsItsMomentOnTheMenu) {
  const auto level_up = [](const Picture& view) { return view.Count(kGold, kFlat, kLevelUp) >= 300; };
  // No experience yet is level 1.
  const Shot risen = Play([&](GameWindow& window) { return window.WaitFor("LEVEL UP", level_up); },
                          {{"coop", 1}, {"exp", 0}, {"level_seen", 0}});
  ASSERT_TRUE(Played(risen));
  EXPECT_EQ(Stored(risen, "level_seen"), "int:1");
  bool shown = false;
  const Shot seen = Play(
      [&](GameWindow& window) {
        MenuShown(window);
        shown = window.SeenWithin("LEVEL UP", level_up, kWatchSeconds);
        return window.Look();
      },
      {{"coop", 1}, {"exp", 0}, {"level_seen", 1}});
  ASSERT_TRUE(Played(seen));
  EXPECT_FALSE(shown) << "LEVEL UP for a level already seen\n" << seen.timeline;
}

// The run's score is in the in-run panel.
TEST_F(WindowPlay, TheRunShowsItsScoreAtTheTop) {
  const Shot& run = Run();
  ASSERT_TRUE(Played(run));
  EXPECT_GE(run.view->Count(kWhite, kFlat, kScore), 30) << "no score at the top of the run";
}

// The first run of the player's own beats the fresh store's best of 0 (OverAfterATouch() waits for
// its NEW BEST); against a best of 999, or when the player never touched the screen, nothing is
// beaten.
TEST_F(WindowPlay, TheGameOverCardCelebratesOnlyANewBest) {
  const Shot& first = OverAfterATouch();
  ASSERT_TRUE(Played(first));
  EXPECT_TRUE(ShowsNewBest(*first.view)) << "no NEW BEST line on the card";
  const Shot& untouched = Over();
  ASSERT_TRUE(Played(untouched));
  EXPECT_FALSE(ShowsNewBest(*untouched.view)) << "NEW BEST for a run never touched\n" << untouched.timeline;
  const Shot beaten = PlayFromMenu(
      [](GameWindow& window) {
        TouchOnTheFirstStraight(window);
        return CardSettled(window);
      },
      {{"highscore", 999}});
  ASSERT_TRUE(Played(beaten));
  EXPECT_FALSE(ShowsNewBest(*beaten.view)) << "NEW BEST below a best of 999\n" << beaten.timeline;
  EXPECT_EQ(Stored(beaten, "highscore"), "int:999");
}

// Escape in a run brings up the card over the dimmed run: RESUME above RESTART.
TEST_F(WindowPlay, EscapeInARunShowsThePauseCard) {
  const Shot& paused = Paused();
  ASSERT_TRUE(Played(paused));
  const auto buttons = PauseButtons(*paused.view);
  ASSERT_TRUE(buttons) << "no RESUME and RESTART buttons";
  EXPECT_LT(buttons->first.centre_y, buttons->second.centre_y) << "RESUME sits under RESTART";
  EXPECT_LT(paused.view->Count(kCarBody, kSprite), 100) << "the run behind the card is not dimmed";
}

// Without the pause the car would crash while the focus is away; RESUME counts the player back in
// before the car moves on.
TEST_F(WindowPlay, LosingFocusPausesTheRunAndResumeCountsBackIn) {
  std::optional<Picture> counting;
  const Shot resumed = PlayFromMenu([&](GameWindow& window) {
    window.FocusAway();
    const Picture card = PauseCardShown(window);
    window.FocusBack();
    const Band resume = PauseButtons(card)->first;
    window.ClickAt(card, resume.centre_x, resume.centre_y);
    counting = window.WaitFor("the countdown", ShowsCountdown);
    return window.WaitFor("the run on the road again", RunOnTheRoad);
  });
  ASSERT_TRUE(Played(resumed));
  ASSERT_TRUE(counting);
  EXPECT_FALSE(counting->FindBand(kAgainBlue, kShaded, kButtonRowShare)) << "the card is still up";
  ExpectARunOnTheRoad(resumed);
  EXPECT_FALSE(CountingDown(resumed)) << "the countdown never ends";
}

// (The new menu's colours are drawn afresh, and may be as blue as RESTART: PLAY tells it.)
TEST_F(WindowPlay, RestartOnThePauseCardGoesBackToTheMenu) {
  const std::optional<Band> menu_play = PlayButton();
  ASSERT_TRUE(menu_play) << Menu().Describe();
  const Shot menu = PlayFromMenu([&](GameWindow& window) {
    window.Key("Escape");
    const Picture card = PauseCardShown(window);
    const Band restart = PauseButtons(card)->second;
    window.ClickAt(card, restart.centre_x, restart.centre_y);
    return window.WaitFor("the menu again", [&](const Picture& view) {
      const std::optional<Band> play = PlayOrResume(view);
      return play && std::abs(play->centre_y - menu_play->centre_y) < 0.02 * view.height();
    });
  });
  ASSERT_TRUE(Played(menu));
  // A new menu: its track is another, but PLAY is where the menu has it, not where RESUME was.
  const std::optional<Band> play = PlayOrResume(*menu.view);
  ASSERT_TRUE(play) << "no menu after RESTART";
  EXPECT_NEAR(play->centre_y, PlayButton()->centre_y, 0.02 * menu.view->height()) << "the card is still up";
  EXPECT_LT(menu.view->Count(kWhite, kFlat, kScore), 30) << "the run's score is still shown";
}

// Escape on the menu pauses nothing: the menu stays as it is.
TEST_F(WindowPlay, EscapeOnTheMenuChangesNothing) {
  bool changed = false;
  const Shot menu = Play([&](GameWindow& window) {
    const Picture before = MenuShown(window);
    window.Key("Escape");
    changed = window.SeenWithin(
        "a change",
        [&](const Picture& view) { return ShareDiffering(view, before, kScreenTolerance) >= kSameScreen; },
        kWatchSeconds);
    return window.Look();
  });
  ASSERT_TRUE(Played(menu));
  EXPECT_FALSE(changed) << "the menu changed\n" << menu.timeline;
}

// --fps caps the window's rate as well; --frame-times shows the overlay in the bottom-left corner,
// out of the run's way, and --frame-log writes the time between the frames shown.
TEST_F(WindowPlay, FpsCapsTheWindowWhileTheOverlayShowsTheFrameTimes) {
  const ScratchDir logs;
  const fs::path log = logs.path() / "frames.txt";
  const int menu_white = Menu().view->Count(kWhite, kFlat, kOverlay);
  const Shot menu = Play(
      [&](GameWindow& window) {
        const Picture overlay = window.WaitFor("the frame times", [&](const Picture& view) {
          return view.Count(kWhite, kFlat, kOverlay) >= 2 * menu_white + 20;
        });
        window.SeenWithin(
            "frames going by", [](const Picture&) { return false; }, kFrameRateSeconds);
        return overlay;
      },
      {}, {"--fps", "30", "--frame-times", "--frame-log", log.string()});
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
// its size and the whole view, through one switch and through two. (F3 after them shows the frame
// times once the window has taken the switches.)
TEST_F(WindowPlay, FullScreenKeyKeepsTheWholePictureWithoutAWindowManager) {
  for (const int presses : {1, 2}) {
    SCOPED_TRACE(std::to_string(presses) + " presses of F11");
    const Shot menu = Play([&](GameWindow& window) {
      const Picture before = MenuShown(window);
      for (int i = 0; i < presses; ++i) window.Key("F11");
      window.Key("F3");
      return window.WaitFor("the frame times", [&](const Picture& view) {
        return view.width() != before.width() || view.height() != before.height() ||
               view.Count(kWhite, kFlat, kOverlay) >= 2 * before.Count(kWhite, kFlat, kOverlay) + 20;
      });
    });
    ASSERT_TRUE(Played(menu));
    const Picture& before = *Menu().view;
    ASSERT_EQ(menu.view->width(), before.width()) << menu.Describe();
    ASSERT_EQ(menu.view->height(), before.height()) << menu.Describe();
    EXPECT_LT(ShareDiffering(*menu.view, before, kScreenTolerance), kSameScreen)
        << "the menu looks different";
    EXPECT_TRUE(PlayOrResume(*menu.view)) << "no PLAY button";
  }
}

}  // namespace
}  // namespace test_support
