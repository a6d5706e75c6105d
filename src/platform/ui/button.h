#pragma once
// A push button: its click listeners run when a press that began on it is released over
// it, if it is interactable.
#include <functional>

#include "platform/ui/detail/listener_list.h"
#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  void add_listener(std::function<void()> listener) { listeners_.Add(std::move(listener)); }
  void remove_all_listeners() { listeners_.Clear(); }
  int listener_count() const { return listeners_.size(); }

 protected:
  void OnClicked() override { listeners_.Fire(); }

 private:
  ListenerList<> listeners_;
};

}  // namespace platform
