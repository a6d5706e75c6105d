/*
 * Runs an Input through whole engine frames and checks the held, pressed and released flags, the
 * pointer position and the navigation commands each frame leaves behind. A test first queues
 * something, either samples in a ScriptedInput driver or hand-built SDL events, and then calls
 * Run, which steps the frames and collects one flag string per frame. Events sent between two Run
 * calls therefore count for the next frame that runs. The device tests add a fixed window mapping
 * and begin with keys set to hold the finger.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/scripted_input.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::TestEngine;

// What one frame saw: held, pressed, released.
std::string Flags(const Input& in) {
  // The frame of a press reads "HP-", a continued hold "H--", the frame of the release "--R" and
  // an idle frame "---".
  return std::string(in.held() ? "H" : "-") + (in.pressed() ? "P" : "-") + (in.released() ? "R" : "-");
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() : t(WithInput(input)) { t.engine().AddSystem(input); }
  static Services WithInput(Input& in) {
    Services s;
    s.input = &in;
    return s;
  }
  // Runs n frames and returns each frame's flags.
  std::vector<std::string> Run(int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      // The flags are read after the frame has run, so entry i shows what frame i made of its
      // input.
      t.Frame();
      seen.push_back(Flags(input));
    }
    return seen;
  }
  // Read before t.Frame(), this is the number of the frame about to run.
  long now() { return t.services().time.frame; }

  // Declared before t because t's services point at it: it must exist first and be destroyed last.
  Input input;
  TestEngine t;
};

using Frames = std::vector<std::string>;

TEST_F(InputTest, ScriptedHoldShowsPressHeldAndRelease) {
  // Samples are {frame, down, position} with frames counted from 0. Down at 1 and up at 4 give the
  // press in the second entry and the release in the fifth.
  ScriptedInput script({{1, true, {10, 20}}, {4, false, {30, 40}}});
  input.SetDriver(&script);
  EXPECT_EQ(Run(6), (Frames{"---", "HP-", "H--", "H--", "--R", "---"}));
  EXPECT_EQ(input.pointer_position(), (Vec2{30, 40}));
}

TEST_F(InputTest, ClicksInsideOneFrameAreSpreadOverFramesNotLost) {
  ScriptedInput script;
  // Two clicks in frame 0 make four changes of the button. One change is shown per frame, so they
  // fill frames 0 to 3 and the fifth is idle.
  script.Click(0, {5, 5});
  script.Click(0, {6, 6});  // a double tap between two frames
  input.SetDriver(&script);
  EXPECT_EQ(Run(5), (Frames{"HP-", "--R", "HP-", "--R", "---"}));
  EXPECT_EQ(input.pointer_position(), (Vec2{6, 6}));
}

TEST_F(InputTest, MovesWhileHeldOnlyChangeThePosition) {
  // Repeated down samples are no new press. Both samples of frame 1 are used up in that frame, so
  // the release still lands in frame 2.
  ScriptedInput script({{0, true, {0, 0}}, {1, true, {50, 0}}, {1, true, {80, 0}}, {2, false, {80, 0}}});
  input.SetDriver(&script);
  EXPECT_EQ(Run(3), (Frames{"HP-", "H--", "--R"}));
  EXPECT_EQ(input.pointer_position(), (Vec2{80, 0}));
}

TEST_F(InputTest, RecordedSamplesReplayTheSameFrames) {
  // The release in frame 1 has to wait for frame 2, which pushes the press of frame 2 on to frame
  // 3. The replay must reproduce these delays too.
  ScriptedInput original({{1, true, {1, 1}}, {1, false, {1, 1}}, {2, true, {2, 2}}, {5, false, {3, 3}}});
  input.SetDriver(&original);
  ScriptedInput replay;
  Frames first;
  for (int i = 0; i < 7; ++i) {
    const long frame = now();
    t.Frame();
    first.push_back(Flags(input));
    // One sample per frame is recorded, after the spreading, so the replay has at most one change
    // of the button in a frame.
    replay.Add({frame, input.last_sample().down, input.last_sample().position});
  }
  input.SetDriver(&replay);
  // The recorded samples are stamped from the first frame on; without setting the clock back they
  // would all be overdue.
  t.services().time.frame = 0;
  EXPECT_EQ(Run(7), first);
}

// Synthetic device events: a 400x800 window with the game view letterboxed to 360x640
// at (20, 80), laid out at 720x1280 screen pixels.
class InputDeviceTest : public InputTest {
 protected:
  // The view is scaled by 2 and y is turned over: window (x, y) becomes ((x - 20) * 2, (720 - y) *
  // 2), so (200, 400) gives (360, 640).
  const ScreenMapping mapping{{20, 80}, {360, 640}, {400, 800}, {720, 1280}};

  // A run: nothing on screen to press, so keys hold the finger.
  InputDeviceTest() { input.SetKeysHoldFinger(true); }

  void Send(const SDL_Event& e) { input.HandleSdlEvent(e, mapping); }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    Send(e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Send(e);
  }
  // SDL reports fingers as fractions of the window, so (0.5, 0.5) is window (200, 400).
  void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void Key(Uint32 type, SDL_Scancode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    Send(e);
  }
  void Space(Uint32 type, Uint8 repeat = 0) { Key(type, SDL_SCANCODE_SPACE, repeat); }
  // Pressed and let go.
  void Tap(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    Key(SDL_KEYDOWN, key, 0, mod);
    Key(SDL_KEYUP, key, 0, mod);
  }
};

TEST_F(InputDeviceTest, MouseButtonOneMapsTheLetterboxedViewToScreenPixels) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 720);  // bottom-left corner of the view
  EXPECT_EQ(Run(1), Frames{"HP-"});
  EXPECT_EQ(input.pointer_position(), (Vec2{0, 0}));
  Motion(200, 400);  // middle of the view
  Mouse(SDL_MOUSEBUTTONUP, 200, 400);
  EXPECT_EQ(Run(2), (Frames{"--R", "---"}));
  EXPECT_EQ(input.pointer_position(), (Vec2{360, 640}));
}

TEST_F(InputDeviceTest, OtherButtonsAndTouchMirroredAsMouseAreIgnored) {
  // SDL can report a touch as a mouse as well, and a mouse as a touch; taking both would count one
  // press twice.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  EXPECT_EQ(Run(1), Frames{"---"});
}

TEST_F(InputDeviceTest, FastMouseClickBetweenFramesStillCounts) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  EXPECT_EQ(Run(3), (Frames{"HP-", "--R", "---"}));
}

TEST_F(InputDeviceTest, TouchFollowsTheFirstFingerUntilAllAreUp) {
  Finger(SDL_FINGERDOWN, 7, 0.05f, 0.9f);  // window (20, 720): the view's bottom-left corner
  EXPECT_EQ(Run(1), Frames{"HP-"});
  EXPECT_EQ(input.pointer_position(), (Vec2{0, 0}));
  // While finger 7 is down, finger 8 only keeps the hold alive. The pointer stays where finger 7
  // was lifted, in the middle of the view.
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
  Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f);  // a second finger does not move the pointer
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  EXPECT_EQ(Run(1), Frames{"H--"});
  EXPECT_EQ(input.pointer_position(), (Vec2{360, 640}));
  Finger(SDL_FINGERUP, 8, 0.8f, 0.1f);
  EXPECT_EQ(Run(1), Frames{"--R"});
}

TEST_F(InputDeviceTest, SpaceBarHoldsAtTheScreenCentreOrWhereThePointerWas) {
  Space(SDL_KEYDOWN);
  EXPECT_EQ(Run(1), Frames{"HP-"});
  EXPECT_EQ(input.pointer_position(), (Vec2{360, 640}));
  Space(SDL_KEYDOWN, 1);  // key repeat while held
  Space(SDL_KEYUP);
  Space(SDL_KEYDOWN, 1);  // a late repeat must not press again
  EXPECT_EQ(Run(2), (Frames{"--R", "---"}));

  Motion(20, 720);
  Space(SDL_KEYDOWN);
  EXPECT_EQ(Run(1), Frames{"HP-"});
  EXPECT_EQ(input.pointer_position(), (Vec2{0, 0}));
}

TEST_F(InputDeviceTest, AnyKeyButTheAppsHoldsTheFingerInARun) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_A);
  // Escape is not let go in this test, so the release further down also shows that it never held.
  Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Run(1), Frames{"HP-"});
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Key(SDL_KEYUP, SDL_SCANCODE_A);
  EXPECT_EQ(Run(1), Frames{"H--"}) << "Enter still holds";
  Key(SDL_KEYUP, SDL_SCANCODE_RETURN);
  Key(SDL_KEYDOWN, SDL_SCANCODE_F11);
  EXPECT_EQ(Run(2), (Frames{"--R", "---"}));
  EXPECT_TRUE(input.nav_commands().empty());
}

using Steps = std::vector<NavCommand>;

TEST_F(InputDeviceTest, KeysStepThroughTheControlsOfAScreenWithoutHolding) {
  input.SetKeysHoldFinger(false);
  Tap(SDL_SCANCODE_TAB);
  Tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  Tap(SDL_SCANCODE_DOWN);
  Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, 1);  // a held arrow steps on
  Tap(SDL_SCANCODE_RETURN);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 1);  // a held Enter presses once
  Tap(SDL_SCANCODE_SPACE);
  // Escape adds no step: the six expected ones are Tab, Shift+Tab, Down, its repeat, Enter and
  // Space.
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Run(1), Frames{"---"});
  EXPECT_EQ(input.nav_commands(), (Steps{NavCommand::Next, NavCommand::Previous, NavCommand::Down,
                                         NavCommand::Down, NavCommand::Confirm, NavCommand::Confirm}));
  EXPECT_EQ(Run(1), Frames{"---"});
  EXPECT_TRUE(input.nav_commands().empty()) << "steps are this frame's only";
}

// Enter on PLAY starts the run while the key is down: letting it go is not a release, and only
// a new press holds.
TEST_F(InputDeviceTest, AKeyKeepsTheRoleItWentDownWith) {
  input.SetKeysHoldFinger(false);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Run(1);
  input.SetKeysHoldFinger(true);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_RETURN);
  EXPECT_EQ(Run(1), Frames{"---"});
  Space(SDL_KEYDOWN);
  input.SetKeysHoldFinger(false);  // the pause card comes up while Space is held
  Space(SDL_KEYUP);
  // Space went down as a hold, so its release counts as one although keys no longer hold the
  // finger by then.
  EXPECT_EQ(Run(2), (Frames{"HP-", "--R"}));
  EXPECT_TRUE(input.nav_commands().empty());
}

TEST_F(InputDeviceTest, HeldWhileAnySourceIsDown) {
  Space(SDL_KEYDOWN);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  EXPECT_EQ(Run(1), Frames{"HP-"});
  Space(SDL_KEYUP);
  EXPECT_EQ(Run(1), Frames{"H--"});
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  EXPECT_EQ(Run(1), Frames{"--R"});
}

TEST_F(InputDeviceTest, LosingTheWindowFocusReleases) {
  Space(SDL_KEYDOWN);
  Run(1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // No key-up is sent here: the loss of focus alone has to end the hold.
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(e);
  EXPECT_EQ(Run(1), Frames{"--R"});
}

TEST_F(InputDeviceTest, ADriverReplacesTheDevices) {
  ScriptedInput script({{0, true, {1, 2}}});
  input.SetDriver(&script);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  EXPECT_EQ(Run(3), (Frames{"HP-", "H--", "H--"}));
  EXPECT_EQ(input.pointer_position(), (Vec2{1, 2}));
}

}  // namespace
}  // namespace platform
