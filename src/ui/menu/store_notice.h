#pragma once
// A line on the screen for as long as progress cannot be kept (the store is read-only, or saving
// fails for a while), so a player in a window learns it, not only the terminal. The label on this
// node shows what the store says, and nothing while all is well.
#include "platform/scene/behaviour.h"

namespace Project::UI {

class StoreNotice : public platform::Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace Project::UI
