#pragma once
// A line on the screen for as long as progress cannot be kept (the store is read-only, or saving
// fails for a while), so a player in a window learns it, not only the terminal. The label on this
// node shows what the store says, and nothing while all is well.
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
}

namespace Project::UI {

class StoreNotice : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set content: what stands in the notice's place while all is well (the menu's hint at
  // the foot of the screen), hidden while the notice shows; may be absent.
  platform::Ref<platform::Node> shares_place_with;

  void LateUpdate() override;
};

}  // namespace Project::UI
