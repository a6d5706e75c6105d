/*
 * Fills a component registry with the gameplay types by two routes: a type with its own
 * RegisterType is handed the registry, and the rest are added here under a literal name.
 */
#include "game/game_types.h"

#include "game/cars/car_ai.h"
#include "game/cars/cm_cam.h"
#include "game/cars/engine_sound.h"
#include "game/cars/player_behaviour.h"
#include "game/race/level.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/support/load_scene.h"
#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/content/component_registry.h"

namespace Project::Game {

void RegisterGameTypes(platform::ComponentRegistry& registry) {
  DrawLine::RegisterType(registry);
  // The string is the registered name and is independent of the C++ identifier: renaming the class
  // leaves it unchanged, while editing the string changes the name content has to use.
  registry.Add<Point>("Point");
  Stack::RegisterType(registry);
  EnviromentBehaviour::RegisterType(registry);
  Path::RegisterType(registry);
  registry.Add<CM_cam>("CM_cam");
  PlayerBehaviour::RegisterType(registry);
  registry.Add<EngineSound>("EngineSound");
  CarAI::RegisterType(registry);
  Level::RegisterType(registry);
  SpawnNPC::RegisterType(registry);
  Ranking::RegisterType(registry);
  registry.Add<LoadScene>("LoadScene");
}

}  // namespace Project::Game
