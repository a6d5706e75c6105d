#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>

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

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& event, const ScreenMapping& mapping) {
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
      if (!fingers_.empty() && fingers_.front() == event.tfinger.fingerId) move_to_finger(event.tfinger);
      std::erase(fingers_, event.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.scancode != SDL_SCANCODE_SPACE || event.key.repeat) return;
      space_down_ = event.type == SDL_KEYDOWN;
      // The space bar holds the finger where the pointer was last seen.
      if (!position_known_) {
        position_ = mapping.screen() * 0.5f;
        position_known_ = true;
      }
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      mouse_down_ = space_down_ = false;
      fingers_.clear();
      break;
    default:
      return;
  }
  SourcesChanged();
}

void Input::SourcesChanged() {
  queue_.Push({mouse_down_ || space_down_ || !fingers_.empty(), position_});
}

void Input::BeginFrame(Scene& scene) {
  previous_ = sample_;
  if (driver_) {
    queue_.Clear();
    sample_ = driver_->Sample(scene.time().frame);
  } else {
    sample_ = queue_.Next(previous_);
  }
}

}  // namespace platform
