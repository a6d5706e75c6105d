#pragma once
// A drawing-order switch along the track: when the player's car passes its "IsOrder" trigger,
// it hides one set of nodes and shows another, so the road the car is on draws over the road
// it crosses.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class Node;
}  // namespace platform

class TriggerOrder : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set.
  std::vector<platform::Ref<platform::Node>> list_hide;
  std::vector<platform::Ref<platform::Node>> list_enable;

  // Hides list_hide, then shows list_enable, each in order; a node in both ends shown.
  // Nodes that are gone by now are skipped.
  void OnTriggleEnable();
};
