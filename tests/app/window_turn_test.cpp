// A phone turned sideways, as the game's window sees it: wider than tall and too short for the
// portrait view. The window shows a card asking to turn it upright instead of a strip of game; a
// run under way pauses under it, and presses reach nothing; turned back, the pause card waits.
#include <gtest/gtest.h>

#include <string>

#include "support/app/window_shot.h"

namespace test_support {
namespace {

// The card's ground, and the text on it.
constexpr Rgb kCardGround{0x1e, 0x22, 0x2c};
constexpr Rgb kWhite{0xff, 0xff, 0xff};
constexpr Rgb kPlayOrange{0xf4, 0x85, 0x3c};  // RESUME, as the start button
constexpr int kFlat = 3;
constexpr int kShaded = 28;
constexpr double kButtonRowShare = 0.3;

// A phone held sideways, in window pixels; and upright again.
constexpr int kSidewaysWidth = 640, kSidewaysHeight = 300;
constexpr int kUprightWidth = 360, kUprightHeight = 640;
// Seconds after the click on PLAY: never holding, the car would leave the road after about 3.6.
constexpr double kTurned = 0.5;
constexpr double kTapped = 1.0;
constexpr double kUpright = 1.5;

class WindowTurn : public testing::Test {
 protected:
  static void SetUpTestSuite() { start_error_ = TestDisplay::Start(); }
  static void TearDownTestSuite() { TestDisplay::Stop(); }
  void SetUp() override {
    if (!start_error_.empty()) GTEST_SKIP() << start_error_;
  }

  // PLAY pressed, the phone turned sideways, a tap and Enter on the card, then upright again
  // unless `stays_sideways`; the last frame after `seconds` of the game's loop.
  static WindowShot TurnedInARun(double seconds, bool stays_sideways) {
    return TestDisplay::Play({.size = "360x640", .seconds = seconds, .stored = {}, .extra_args = {}},
                             [&](GameWindow& window) {
                               window.Key("Return");
                               window.WaitUntil(kTurned);
                               window.Resize(kSidewaysWidth, kSidewaysHeight);
                               window.WaitUntil(kTapped);
                               window.Key("Return");
                               window.Press();
                               window.Release();
                               if (stays_sideways) return;
                               window.WaitUntil(kUpright);
                               window.Resize(kUprightWidth, kUprightHeight);
                             });
  }

  static inline std::string start_error_;
};

TEST_F(WindowTurn, SidewaysTheWindowAsksToBeTurnedUpright) {
  const WindowShot shot = TurnedInARun(2.0, true);
  ASSERT_TRUE(shot.Played()) << shot.Describe();
  const Picture& view = *shot.view;
  EXPECT_EQ(view.width(), kSidewaysWidth) << "the card takes the whole window, not a strip";
  EXPECT_EQ(view.height(), kSidewaysHeight);
  EXPECT_GE(view.Share(kCardGround, kFlat), 0.8) << "no card over the game";
  EXPECT_GE(view.Count(kWhite, kFlat, {0.2, 0.5, 0.8, 0.85}), 200) << "the card says nothing";
}

TEST_F(WindowTurn, ARunPausesUnderTheCardAndWaitsWhenTurnedBack) {
  const WindowShot shot = TurnedInARun(5.0, false);
  ASSERT_TRUE(shot.Played()) << shot.Describe();
  EXPECT_EQ(shot.view->width(), kUprightWidth);
  EXPECT_TRUE(shot.view->FindBand(kPlayOrange, kShaded, kButtonRowShare))
      << "no pause card: the tap or the key on the turn card reached the game, or the run went on";
}

}  // namespace
}  // namespace test_support
