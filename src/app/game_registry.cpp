/*
 * Adds the game's, then the interface's types to the registry MakeEngine builds its content
 * library on.
 */
#include "app/game_registry.h"

#include "game/game_types.h"
#include "ui/ui_types.h"

namespace drift_app {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  Project::Game::RegisterGameTypes(registry);
  Project::UI::RegisterInterfaceTypes(registry);
}

}  // namespace drift_app
