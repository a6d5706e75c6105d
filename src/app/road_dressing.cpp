#include "app/road_dressing.h"

#include "app/game_session.h"
#include "app/ghost_replay.h"
#include "game/cars/ghost_car.h"
#include "game/progress/progress.h"
#include "game/track/path.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace drift_app {
namespace {

// The code of the player's best run on the road of the scene about to be built, or "".
std::string BestCode(const GameSession& g) {
  const Project::Game::Progress progress(g.prefs.get());
  if (!RoadComesBack(g.roads) || progress.ghosts_off()) return {};
  const Road& road = g.roads.current();
  const auto best = road.day ? progress.daily_best(*road.day) : progress.road_best(road.seed);
  return best ? best->code : std::string();
}

// A run raced from its code is raced by solo's rules, on its own road: the menu opens on solo, or on
// the day's road for a day's run, as the player's own toggles would have set it.
void RaceSolo(const GameSession& g) {
  Project::Game::Progress progress(g.prefs.get());
  if (progress.race_mode()) progress.SetRaceMode(false);
  const bool daily = g.raced_code->mode == CodeMode::kDaily;
  if (progress.daily_mode() != daily) progress.SetDailyMode(daily);
}

}  // namespace

void PrepareGhost(GameSession& g) {
  if (g.raced_code) RaceSolo(g);
  // A run played back is only watched, or checked: it races nobody. A run raced is the ghost.
  const std::string code = g.replay_code ? std::string() : g.raced_code ? g.raced_text : BestCode(g);
  if (code == g.ghost_code) return;
  g.ghost_code = code;
  g.ghost.reset();
  if (code.empty()) return;
  std::string error;
  g.ghost = GhostOfCode(code, error);
  const char* whose = g.raced_code ? "the run raced" : "the best run on this road";
  if (!g.ghost)
    platform::LogNotice(std::string(whose) + " cannot drive as a ghost: " + error);
  else if (g.raced_code)
    platform::LogNotice("racing a shared run on the road of seed " + std::to_string(g.roads.current().seed) +
                        ": it drives beside you as a ghost");
}

void DressRoad(platform::Scene& scene, GameSession& g) {
  if (Project::Game::Path* path = Project::Game::Path::instance())
    path->set_daily_road(g.roads.current().day);

  if (!g.ghost) return;
  auto& ghost = scene.CreateNode("Ghost").AddComponent<Project::Game::GhostCar>();
  ghost.track = &*g.ghost;
}

}  // namespace drift_app
