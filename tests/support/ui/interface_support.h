#pragma once
// Shared pieces of the interface tests: a store that counts its int writes, and an animation
// controller with one state per trigger the interface fires, so a test reads the last trigger
// from the animator's state.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"
#include "platform/prefs/memory_pref_store.h"

namespace test_support {

class CountingPrefStore : public platform::MemoryPrefStore {
 public:
  void Apply(const platform::PrefChange& change) override {
    using Kind = platform::PrefChange::Kind;
    if (change.kind == Kind::kSetInt || change.kind == Kind::kAddInt || change.kind == Kind::kRaiseInt)
      ++int_writes[change.key];
    MemoryPrefStore::Apply(change);
  }
  // Every int write, whatever its key.
  int writes() const {
    int all = 0;
    for (const auto& [key, count] : int_writes) all += count;
    return all;
  }
  std::map<std::string, int, std::less<>> int_writes;
};

// States "idle" (the default), "is_trigger", "set_trigger" and "is_active", each entered from
// any state by the trigger of its name.
inline std::shared_ptr<const platform::AnimatorController> TriggerController() {
  static const auto controller = [] {
    auto c = std::make_shared<platform::AnimatorController>("interface triggers");
    c->AddState("idle", nullptr);
    for (const char* trigger : {"is_trigger", "set_trigger", "is_active"}) {
      c->AddState(trigger, nullptr);
      c->AddTriggerTransition(trigger, trigger);
    }
    return c;
  }();
  return controller;
}

}  // namespace test_support
