/*
 * Keeps a component type's fields in the order declared and refuses reserved or repeated names
 * while the type is being registered.
 */
#include "platform/content/detail/component_type.h"

#include <stdexcept>

namespace platform {

// Points into fields_, so do not hold it across a later AddField.
const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields_)
    if (field.name == name) return &field;
  return nullptr;
}

// Gives "a, b" for two fields.
std::string ComponentTypeInfo::FieldNames() const {
  std::string names;
  for (const FieldInfo& field : fields_) names += (names.empty() ? "" : ", ") + field.name;
  return names.empty() ? "none" : names;
}

void ComponentTypeInfo::AddField(FieldInfo field) {
  // "type" and "enabled" are read by the loader itself on every component.
  if (field.name == "type" || field.name == "enabled" || FindField(field.name))
    throw std::invalid_argument("component type " + name_ + " cannot declare field \"" + field.name + "\"");
  fields_.push_back(std::move(field));
}

}  // namespace platform
