#include "platform/content/detail/node_builder.h"

#include <vector>

#include "platform/content/detail/node_path.h"
#include "platform/core/quat.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

struct PendingFill {
  Component* component;
  const ComponentPlan* plan;
  Node* file_root;  // node paths in the plan start here
};

Node& BuildNode(const NodePlan& plan, Scene& scene, Node* parent, Node* file_root,
                std::vector<PendingFill>& fills) {
  const NodeHeader& header = plan.header;
  Node& node = scene.CreateNode(header.name, parent);
  node.set_tag(header.tag);
  node.set_local_position(header.position);
  node.set_local_rotation(Quat::FromZ(header.rotation));
  node.set_local_scale(header.scale);
  // Before any component is added, so none of them is switched on and off again.
  node.SetActive(header.active);
  // A template copy is a file of its own: its paths start at its root.
  if (!file_root || plan.copy_of) file_root = &node;
  const NodePlan& body = plan.body();
  for (const ComponentPlan& component : body.components) {
    Component& added = component.type->AddTo(node);
    if (!component.enabled) added.set_enabled(false);
    fills.push_back({&added, &component, file_root});
  }
  for (const NodePlan& child : body.children) BuildNode(child, scene, &node, file_root, fills);
  return node;
}

}  // namespace

Node& BuildContent(const ContentFile& file, Scene& scene) {
  std::vector<PendingFill> fills;
  Node& root = BuildNode(file.root, scene, nullptr, nullptr, fills);
  for (const PendingFill& pending : fills) {
    const NodeLookup nodes(pending.file_root);
    for (const FillStep& fill : pending.plan->fills) fill(*pending.component, nodes);
  }
  return root;
}

}  // namespace platform
