/*
 * Stores component types by name and finds them again, refusing a second type under a taken name.
 */
#include "platform/content/component_registry.h"

#include <stdexcept>

namespace platform {

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  // The map's std::less<> allows this search without building a std::string.
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

void ComponentRegistry::Insert(std::string name, std::unique_ptr<ComponentTypeInfo> type) {
  if (types_.contains(name)) throw std::invalid_argument("component type " + name + " is registered twice");
  types_.emplace(std::move(name), std::move(type));
}

}  // namespace platform
