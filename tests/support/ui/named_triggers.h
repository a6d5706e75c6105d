#pragma once
// An animation controller for interface tests: an "idle" default state and one empty state
// per trigger, entered from any state by the trigger of its name, so a test reads the last
// trigger fired from the animator's state.
#include <initializer_list>
#include <memory>

#include "platform/anim/animator_controller.h"

namespace test_support {

inline std::shared_ptr<const platform::AnimatorController> NamedTriggers(
    std::initializer_list<const char*> triggers) {
  auto controller = std::make_shared<platform::AnimatorController>("named triggers");
  controller->AddState("idle", nullptr);
  for (const char* trigger : triggers) {
    controller->AddState(trigger, nullptr);
    controller->AddTriggerTransition(trigger, trigger);
  }
  return controller;
}

}  // namespace test_support
