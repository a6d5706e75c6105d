#pragma once
// The listeners of a control's event. Listeners may add or remove listeners while they
// run (a bought item's button turns into an equip button): the ones present when the
// event fires all run, and the changes count from the next event on.
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class ListenerList {
 public:
  void Add(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void Clear() { listeners_.clear(); }
  int size() const { return static_cast<int>(listeners_.size()); }

  void Fire(Args... args) const {
    const auto present = listeners_;
    for (const auto& listener : present) listener(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace platform
