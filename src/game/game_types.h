#pragma once
// Every gameplay type the scene and template files may name, each with its editor-set fields.
namespace platform {
class ComponentRegistry;
}

namespace Project::Game {

void RegisterGameTypes(platform::ComponentRegistry& registry);

}  // namespace Project::Game
