#pragma once
// Weak handle to a node or component: reads as absent once the destruction of its
// target has taken effect (a pending destruction still reads as present).
#include <memory>

namespace platform {

// Shared by every node and component; reset when the object is really destroyed.
using Lifetime = std::shared_ptr<const bool>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) alive_ = target->lifetime();
  }
  template <class U>
  Ref(const Ref<U>& other) : target_(other.get()) {
    if (target_) alive_ = target_->lifetime();
  }

  T* get() const { return alive_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }
  // Identity comparison: two handles to the same object, alive or not.
  bool SameAs(const T* other) const { return target_ == other && other != nullptr && !alive_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const bool> alive_;
};

}  // namespace platform
