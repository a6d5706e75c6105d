/*
 * Turns SDL events into one pointer state and a list of interface steps. HandleSdlEvent offers an
 * event to the text entry first, then updates the mouse, finger and key state, which
 * SourcesChanged merges into one sample for the queue. BeginFrame takes the frame's sample from
 * that queue, or from the driver when one is set, and publishes the gathered steps. Events must be
 * handled before BeginFrame for that frame to see them.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/input/detail/app_key.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// SDL mirrors touches as mouse events and (on some systems) the mouse as touches; each
// device is read once, from its own events.
bool IsMirroredMouse(Uint32 which) {
  return which == SDL_TOUCH_MOUSEID;
}
bool IsMirroredTouch(SDL_TouchID touch) {
  return touch == SDL_MOUSE_TOUCHID;
}

std::optional<NavCommand> KeyStep(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_TAB:
      return (key.mod & KMOD_SHIFT) ? NavCommand::Previous : NavCommand::Next;
    case SDL_SCANCODE_UP:
      return NavCommand::Up;
    case SDL_SCANCODE_DOWN:
      return NavCommand::Down;
    case SDL_SCANCODE_LEFT:
      return NavCommand::Left;
    case SDL_SCANCODE_RIGHT:
      return NavCommand::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return NavCommand::Confirm;
    default:
      return std::nullopt;
  }
}

std::optional<NavCommand> PadStep(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return NavCommand::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return NavCommand::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return NavCommand::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return NavCommand::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return NavCommand::Confirm;
    default:
      return std::nullopt;
  }
}

// The stick counts as pushed past half way, and as back only under a quarter, so a stick held
// near the threshold does not step again and again.
int StickDirection(int previous, Sint16 value) {
  // From rest, 20000 (about 0.61) gives 1; falling back to 10000 (0.31) keeps 1, and 5000 (0.15)
  // gives 0.
  const float at = static_cast<float>(value) / 32767.0f;
  if (at > 0.5f) return 1;
  if (at < -0.5f) return -1;
  return (at > 0.25f || at < -0.25f) ? previous : 0;
}

// Controller buttons share the list of held keys, below every scancode.
int PadKey(Uint8 button) {
  // Button 0 becomes -1 and button 1 becomes -2, so the sign alone tells buttons from scancodes
  // when a controller is removed.
  return -1 - static_cast<int>(button);
}

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& event, const ScreenMapping& mapping) {
  if (text_entry_.TakeSdlEvent(event)) return;
  auto move_to_window_point = [&](float x, float y) {
    position_ = mapping.WindowToScreen({x, y});
    position_known_ = true;
  };
  auto move_to_finger = [&](const SDL_TouchFingerEvent& f) {
    move_to_window_point(f.x * mapping.window_size.x, f.y * mapping.window_size.y);
  };

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || IsMirroredMouse(event.button.which)) return;
      mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
      move_to_window_point(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (IsMirroredMouse(event.motion.which)) return;
      move_to_window_point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (IsMirroredTouch(event.tfinger.touchId) || std::ranges::count(fingers_, event.tfinger.fingerId))
        return;
      fingers_.push_back(event.tfinger.fingerId);
      if (fingers_.size() == 1) move_to_finger(event.tfinger);
      break;
    case SDL_FINGERMOTION:
      if (IsMirroredTouch(event.tfinger.touchId) || fingers_.empty() ||
          fingers_.front() != event.tfinger.fingerId)
        return;
      move_to_finger(event.tfinger);
      break;
    case SDL_FINGERUP:
      if (IsMirroredTouch(event.tfinger.touchId)) return;
      // The position is read before the erase, while this finger is still at the front. Another
      // finger still touching then becomes the front one and keeps the pointer down, but moves it
      // only with its own next motion.
      if (!fingers_.empty() && fingers_.front() == event.tfinger.fingerId) move_to_finger(event.tfinger);
      std::erase(fingers_, event.tfinger.fingerId);
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      mouse_down_ = false;
      fingers_.clear();
      finger_keys_.clear();
      break;
    default:
      // Both ignore events that are not theirs, and call SourcesChanged themselves when the held
      // keys change, hence the return.
      HandleKey(event, mapping);
      HandleController(event, mapping);
      return;
  }
  SourcesChanged();
}

void Input::HandleKey(const SDL_Event& event, const ScreenMapping& mapping) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  const SDL_Keysym& key = event.key.keysym;
  if (IsAppKey(key.scancode)) return;
  const bool down = event.type == SDL_KEYDOWN;
  const bool repeat = event.key.repeat != 0;
  // Releases come here in either role, and HoldFingerKey drops those of keys that held nothing. A
  // key already holding the finger stays with it after the role changes, so its repeats do not
  // step through a menu that opened meanwhile.
  if (!down || std::ranges::count(finger_keys_, key.scancode) || keys_hold_finger_) {
    if (!repeat) HoldFingerKey(key.scancode, down, mapping);
    return;
  }
  // A held arrow or Tab keeps stepping; a held Enter presses once.
  const auto step = KeyStep(key);
  if (step && !(repeat && *step == NavCommand::Confirm)) pending_nav_.push_back(*step);
}

void Input::HandleController(const SDL_Event& event, const ScreenMapping& mapping) {
  switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Uint8 button = event.cbutton.button;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // A is the finger in a run; everywhere else it and the pad step through the controls.
      if (button == SDL_CONTROLLER_BUTTON_A && (!down || keys_hold_finger_)) {
        // A's release arrives here in either role, so a press made in a run is let go even if the
        // controls have since taken over the keys.
        HoldFingerKey(PadKey(button), down, mapping);
      } else if (const auto step = PadStep(button); step && down && !keys_hold_finger_) {
        pending_nav_.push_back(*step);
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const bool across = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!across && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      int& direction = across ? stick_x_ : stick_y_;
      const int now = StickDirection(direction, event.caxis.value);
      // Only a change to a new side steps: 0 to 1 steps once, 1 to 1 does nothing, 1 to -1 steps
      // the other way.
      if (now != 0 && now != direction && !keys_hold_finger_) {
        // The stick's y grows downwards.
        pending_nav_.push_back(across ? (now > 0 ? NavCommand::Right : NavCommand::Left)
                                      : (now > 0 ? NavCommand::Down : NavCommand::Up));
      }
      // Kept up to date during a run too, so a stick still pushed when the controls return does
      // not step.
      direction = now;
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // Lets go of the buttons, which are the negative keys, so the finger is not left down by
      // them; keyboard keys stay held.
      std::erase_if(finger_keys_, [](int key) { return key < 0; });
      stick_x_ = stick_y_ = 0;
      SourcesChanged();
      return;
    default:
      return;
  }
}

void Input::HoldFingerKey(int key, bool down, const ScreenMapping& mapping) {
  const bool held = std::ranges::count(finger_keys_, key) > 0;
  if (down == held) return;
  if (down) {
    finger_keys_.push_back(key);
  } else {
    std::erase(finger_keys_, key);
  }
  // A key holds the finger where the pointer was last seen.
  if (!position_known_) {
    // On a screen of 800 by 600 this is 400, 300.
    position_ = mapping.screen() * 0.5f;
    position_known_ = true;
  }
  SourcesChanged();
}

void Input::SourcesChanged() {
  // The pointer is down while at least one source holds it, so letting go of the mouse while a key
  // is held is no release.
  queue_.Push({mouse_down_ || !finger_keys_.empty() || !fingers_.empty(), position_});
}

void Input::BeginFrame(Scene& scene) {
  text_entry_.Poll();
  previous_ = sample_;
  nav_.swap(pending_nav_);
  pending_nav_.clear();
  if (driver_) {
    // Device changes gathered while a driver is set are thrown away, so they do not come out once
    // it is unset.
    queue_.Clear();
    nav_.clear();
    sample_ = driver_->Sample(scene.time().frame);
  } else {
    sample_ = queue_.Next(previous_);
  }
  pressed_by_keys_ = !driver_ && !finger_keys_.empty() && !mouse_down_ && fingers_.empty();
}

}  // namespace platform
