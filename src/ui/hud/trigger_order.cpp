/*
 * Hides one list of nodes and shows another when OnTriggleEnable is called, passing over empty
 * references.
 */
#include "ui/hud/trigger_order.h"

#include "platform/content/component_registry.h"
#include "platform/scene/node.h"

namespace {

void SetAllActive(const std::vector<platform::Ref<platform::Node>>& nodes, bool active) {
  for (const auto& node : nodes)
    if (node) node->SetActive(active);
}

}  // namespace

void TriggerOrder::OnTriggleEnable() {
  SetAllActive(list_hide, false);
  // Runs second, so a node in both lists ends up active.
  SetAllActive(list_enable, true);
}

void TriggerOrder::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<TriggerOrder>("TriggerOrder")
      .Field("list_hide", &TriggerOrder::list_hide)
      .Field("list_enable", &TriggerOrder::list_enable);
}
