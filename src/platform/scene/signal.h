#pragma once
// What one object tells whoever listens: the emitter holds a Signal, each listener connects a
// handler together with the component that owns it, and every Emit calls the handlers of the
// owners still alive, in the order they connected. A destroyed owner's handler is dropped, so a
// listener never has to disconnect and the emitter never holds a dangling pointer.
//
//   car.perfect_passed.Connect(*this, [this](int streak) { TriggerPerfect(streak); });
//   perfect_passed.Emit(perfect_stack_);
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // The handler is called on every Emit until `owner` is destroyed.
  void Connect(const Component& owner, Handler handler) {
    slots_.push_back({owner.lifetime(), std::move(handler)});
  }

  // Handlers may connect others (called from the next Emit on) or emit again.
  void Emit(Args... args) {
    ++emitting_;
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (slots_[i].owner.expired()) continue;
      // A copy: a handler that connects another may move the list under it.
      const Handler handler = slots_[i].handler;
      handler(args...);
    }
    if (--emitting_ == 0) std::erase_if(slots_, [](const Slot& slot) { return slot.owner.expired(); });
  }

  // How many live owners listen.
  std::size_t listeners() const {
    std::size_t live = 0;
    for (const Slot& slot : slots_) live += !slot.owner.expired();
    return live;
  }

 private:
  struct Slot {
    std::weak_ptr<const bool> owner;
    Handler handler;
  };
  std::vector<Slot> slots_;
  int emitting_ = 0;
};

}  // namespace platform
