// A phone turned sideways, as the game's window sees it: wider than tall and too short for the
// portrait view. The window shows a card asking to turn it upright instead of a strip of game; a
// run under way pauses under it, and presses reach nothing; turned back, the pause card waits.
#include <gtest/gtest.h>

#include <string>

#include "support/app/window_shot.h"
#include "support/app/window_sights.h"

namespace test_support {
namespace {

// The card's ground, and the text on it.
constexpr Rgb kCardGround{0x1e, 0x22, 0x2c};
constexpr Rgb kWhite{0xff, 0xff, 0xff};
constexpr int kFlat = 3;

// A phone held sideways, in window pixels; and upright again.
constexpr int kSidewaysWidth = 640, kSidewaysHeight = 300;
constexpr int kUprightWidth = 360, kUprightHeight = 640;

bool ShowsTheTurnCard(const Picture& view) {
  return view.width() == kSidewaysWidth && view.Share(kCardGround, kFlat) >= 0.8;
}

class WindowTurn : public testing::Test {
 protected:
  static void SetUpTestSuite() { start_error_ = TestDisplay::Start(); }
  static void TearDownTestSuite() { TestDisplay::Stop(); }
  void SetUp() override {
    if (!start_error_.empty()) GTEST_SKIP() << start_error_;
  }

  // PLAY pressed, the phone turned sideways once the run is under way, a tap and Enter on the card
  // once it shows, then upright again unless `stays_sideways`; the window then (sideways: the card
  // still; upright: the pause card once it shows).
  static WindowShot TurnedInARun(bool stays_sideways) {
    return TestDisplay::Play({}, [&](GameWindow& window) {
      MenuShown(window);
      window.Key("Return");
      window.WaitFor("the run under way", [](const Picture& view) { return !PlayOrResume(view); });
      window.Resize(kSidewaysWidth, kSidewaysHeight);
      window.WaitFor("the card asking to turn the phone", ShowsTheTurnCard);
      window.Key("Return");
      window.Press();
      window.Release();
      if (stays_sideways) return Settled(window, "the card after the tap");
      window.Resize(kUprightWidth, kUprightHeight);
      return window.WaitFor("the pause card", [](const Picture& view) {
        return view.width() == kUprightWidth && PlayOrResume(view).has_value();
      });
    });
  }

  static inline std::string start_error_;
};

TEST_F(WindowTurn, SidewaysTheWindowAsksToBeTurnedUpright) {
  const WindowShot shot = TurnedInARun(true);
  ASSERT_TRUE(shot.Played()) << shot.Describe();
  const Picture& view = *shot.view;
  EXPECT_EQ(view.width(), kSidewaysWidth) << "the card takes the whole window, not a strip";
  EXPECT_EQ(view.height(), kSidewaysHeight);
  EXPECT_GE(view.Share(kCardGround, kFlat), 0.8) << "no card over the game";
  EXPECT_GE(view.Count(kWhite, kFlat, {0.2, 0.5, 0.8, 0.85}), 200) << "the card says nothing";
}

TEST_F(WindowTurn, ARunPausesUnderTheCardAndWaitsWhenTurnedBack) {
  const WindowShot shot = TurnedInARun(false);
  ASSERT_TRUE(shot.Played()) << shot.Describe();
  EXPECT_EQ(shot.view->width(), kUprightWidth);
  EXPECT_TRUE(shot.view->FindBand(kPlayOrange, kShaded, kButtonRowShare))
      << "no pause card: the tap or the key on the turn card reached the game, or the run went on";
}

}  // namespace
}  // namespace test_support
