#pragma once
// Every interface type the scene and template files may name, each with its editor-set fields.
namespace platform {
class ComponentRegistry;
}

namespace Project::UI {

void RegisterInterfaceTypes(platform::ComponentRegistry& registry);

}  // namespace Project::UI
