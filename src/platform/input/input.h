#pragma once
// The primary pointer ("the finger") for the current frame: mouse button 1, a touch, a key or a
// game controller's A, or a driver that stands in for them. Device events are gathered between
// frames; each frame takes at most one change of state from them, so no click is lost.
//
// Keys and the controller play one of two roles. While the screen has controls to press (the
// interface says so), they move through them: Tab, the arrows, the pad and the stick move the
// focus and Enter, Space or A press it. Otherwise (a run) Space, any other key or A held down
// is the finger. Escape, the function keys and the controller's B and Start are the app's.
#include <cstdint>
#include <vector>

#include "platform/input/detail/pointer_queue.h"
#include "platform/input/nav_command.h"
#include "platform/input/pointer_sample.h"
#include "platform/input/screen_mapping.h"
#include "platform/input/text_entry.h"
#include "platform/loop/engine_system.h"

union SDL_Event;

namespace platform {

class Input : public EngineSystem {
 public:
  // Held this frame (also in the frame it went down).
  bool held() const { return sample_.down; }
  // Went down this frame.
  bool pressed() const { return sample_.down && !previous_.down; }
  // Went up this frame.
  bool released() const { return !sample_.down && previous_.down; }
  // Went down this frame by a key or a controller's button, not the mouse, a touch or a driver.
  bool pressed_by_keys() const { return pressed() && pressed_by_keys_; }
  // Screen pixels, y up from the bottom-left corner of the game view; where the pointer
  // was last seen when it is up.
  Vec2 pointer_position() const { return sample_.position; }

  // This frame's sample, for recording; replaying the samples of every frame through a
  // driver gives the same frames again.
  const PointerSample& last_sample() const { return sample_; }

  // The interface's steps asked for this frame, in order.
  const std::vector<NavCommand>& nav_commands() const { return nav_; }
  // Whether keys and the controller hold the finger (true) or move through the controls. Keys
  // already down keep the role they went down with.
  void SetKeysHoldFinger(bool hold) { keys_hold_finger_ = hold; }
  bool keys_hold_finger() const { return keys_hold_finger_; }

  // Gathers mouse button 1, touches, keys, a controller's buttons and stick, and focus loss
  // for the next frame.
  void HandleSdlEvent(const SDL_Event& event, const ScreenMapping& mapping);

  // A line the player types; while it is open the keyboard types into it.
  TextEntry& text_entry() { return text_entry_; }

  // A driver replaces the devices until it is unset (null); it is not owned and must
  // outlive its use.
  void SetDriver(InputDriver* driver) { driver_ = driver; }
  InputDriver* driver() const { return driver_; }

  void BeginFrame(Scene& scene) override;

 private:
  void SourcesChanged();
  // Keys and controllers: the finger or a step through the controls.
  void HandleKey(const SDL_Event& event, const ScreenMapping& mapping);
  void HandleController(const SDL_Event& event, const ScreenMapping& mapping);
  void HoldFingerKey(int key, bool down, const ScreenMapping& mapping);

  InputDriver* driver_ = nullptr;
  TextEntry text_entry_;
  PointerQueue queue_;
  PointerSample previous_;
  PointerSample sample_;

  // Device state as the gathered events leave it.
  bool mouse_down_ = false;
  std::vector<int> finger_keys_;   // keys and controller buttons holding the finger
  bool keys_hold_finger_ = false;  // the interface says so once it has laid out a screen
  std::vector<NavCommand> pending_nav_;
  std::vector<NavCommand> nav_;
  int stick_x_ = 0, stick_y_ = 0;      // where the controller's stick points: -1, 0 or 1
  std::vector<std::int64_t> fingers_;  // touching fingers; the first one moves the pointer
  bool position_known_ = false;
  Vec2 position_;
  bool pressed_by_keys_ = false;
};

}  // namespace platform
