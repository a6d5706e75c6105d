#pragma once
// An on/off switch: a click flips it, and every change of its value, by the player or by
// code, runs the value-changed listeners.
#include <functional>

#include "platform/scene/node.h"
#include "platform/ui/detail/listener_list.h"
#include "platform/ui/selectable.h"

namespace platform {

class Toggle : public Selectable {
 public:
  // Shown while on and while off; either may be absent.
  Ref<Node> on_graphic;
  Ref<Node> off_graphic;

  bool is_on() const { return is_on_; }
  // Runs the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void add_listener(std::function<void(bool)> listener) { listeners_.Add(std::move(listener)); }
  void remove_all_listeners() { listeners_.Clear(); }

 protected:
  void OnClicked() override { SetIsOn(!is_on_); }
  void OnEnable() override { ShowGraphics(); }

 private:
  void ShowGraphics();
  bool is_on_ = false;
  ListenerList<bool> listeners_;
};

}  // namespace platform
