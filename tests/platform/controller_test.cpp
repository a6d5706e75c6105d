// A game controller as SDL's virtual joystick presents one: plugged in and out while the game
// runs, its A as the finger in a run, and its A, pad and stick stepping through the controls of
// a screen. No device and no display are needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::TestEngine;
using Steps = std::vector<NavCommand>;

class ControllerTest : public testing::Test {
 protected:
  static Services WithInput(Input& in) {
    Services s;
    s.input = &in;
    return s;
  }

  void SetUp() override {
    // Without controller support the test is skipped, but TearDown still runs; started_ stays
    // false so that it does not quit a subsystem that never came up.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      GTEST_SKIP() << "no controller support: " << SDL_GetError();
    started_ = true;
    t.engine().AddSystem(input);
    vibration.UseGameControllers();
  }
  void TearDown() override {
    Unplug();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void PlugIn() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Every SDL controller axis and button gets a slot, so Button and Stick can pass SDL's enum
    // values straight through as joystick indexes.
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick_) << SDL_GetError();
    Deliver();
  }
  void Unplug() {
    if (!joystick_) return;
    // Looked up while the joystick is still open, because the instance id is read from the handle
    // that the next line closes.
    const int index = DeviceIndex();
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    Deliver();
  }
  // Device indexes shift as devices come and go, so the one from PlugIn is not kept; the instance
  // id stays with this joystick and finds its present index, or -1 when it is no longer listed.
  int DeviceIndex() const {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    Deliver();
  }
  void Stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    Deliver();
  }
  // What the app's loop does with SDL's events.
  void Deliver() {
    // Setting a virtual button or axis only stores its state; this update turns the change into
    // events. Delivering after each change keeps a press and its release from cancelling out
    // unseen.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      input.HandleSdlEvent(e, mapping);
      vibration.HandleSdlEvent(e);
    }
  }
  // Runs one engine frame and spells the finger's state after it: HP- is held and just pressed,
  // --R is just released.
  std::string Frame() {
    t.Frame();
    return std::string(input.held() ? "H" : "-") + (input.pressed() ? "P" : "-") +
           (input.released() ? "R" : "-");
  }

  const ScreenMapping mapping{{0, 0}, {360, 640}, {360, 640}, {720, 1280}};
  Input input;
  // Built from a pointer to input, so input has to be declared above it and is destroyed after it.
  TestEngine t{WithInput(input)};
  Vibration vibration;
  SDL_Joystick* joystick_ = nullptr;
  bool started_ = false;
};

TEST_F(ControllerTest, PluggedInAndOutWhileTheGameRunsItRumbles) {
  EXPECT_FALSE(vibration.has_controller());
  PlugIn();
  EXPECT_TRUE(vibration.has_controller()) << "a controller plugged in is not opened";
  vibration.Vibrate();
  EXPECT_EQ(vibration.count(), 1);
  Unplug();
  EXPECT_FALSE(vibration.has_controller()) << "an unplugged controller is kept";
}

TEST_F(ControllerTest, AIsTheFingerInARun) {
  PlugIn();
  input.SetKeysHoldFinger(true);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Frame(), "HP-");
  EXPECT_EQ(Frame(), "H--");
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Frame(), "--R");
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  Unplug();  // pulled out while held: the finger lets go
  EXPECT_EQ(Frame(), "--R");
}

TEST_F(ControllerTest, APadAndStickStepThroughAScreensControls) {
  PlugIn();
  input.SetKeysHoldFinger(false);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);  // still pushed: no second step
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  // Keys do not hold the finger here, so A leaves it untouched; this one frame gathers the steps
  // of all the events before it, in order.
  EXPECT_EQ(Frame(), "---");
  EXPECT_EQ(input.nav_commands(),
            (Steps{NavCommand::Down, NavCommand::Right, NavCommand::Up, NavCommand::Confirm}));
}

}  // namespace
}  // namespace platform
