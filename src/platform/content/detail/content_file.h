#pragma once
// A scene or template file as read and checked: the node tree to build, with each component's
// field values ready to set. Building from it cannot fail.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/detail/component_type.h"
#include "platform/core/vec3.h"

namespace platform {

struct ContentFile;

struct NodeHeader {
  std::string name;
  std::string tag;
  bool active = true;
  Vec3 position;
  float rotation = 0;  // degrees about z
  Vec3 scale{1, 1, 1};
};

struct ComponentPlan {
  const ComponentTypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FillStep> fills;
};

struct NodePlan {
  NodeHeader header;
  std::vector<ComponentPlan> components;
  std::vector<NodePlan> children;
  // Set for a copy of a template: its components and children are the template root's.
  std::shared_ptr<const ContentFile> copy_of;

  const NodePlan& body() const;
};

struct ContentFile {
  std::string name;  // as shown in messages
  NodePlan root;
};

inline const NodePlan& NodePlan::body() const {
  return copy_of ? copy_of->root.body() : *this;
}

}  // namespace platform
