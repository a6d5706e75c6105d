#include "app/game_registry.h"

#include "game/draw_line.h"
#include "platform/content/component_registry.h"

namespace drift_app {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  using namespace Project::Game;
  registry.Add<DrawLine>("DrawLine")
      .Field("list_local_pos", &DrawLine::list_local_pos, platform::MinSize{2})
      .Field("distance_per_point", &DrawLine::distance_per_point, platform::PositiveFinite());
}

}  // namespace drift_app
