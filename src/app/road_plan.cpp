/*
 * Chooses the seed each scene's road is built from and decides where a best run is kept. Next sets
 * current_, and KeepBestRun later files the score under that road, so Next must not move on before
 * the run is kept.
 */
#include "app/road_plan.h"

#include "game/progress/progress.h"

namespace drift_app {

RoadPlan RoadPlan::Fixed(Road road) {
  return RoadPlan(road, true);
}

RoadPlan RoadPlan::Daily(Project::Game::Day day) {
  return Fixed({Project::Game::DailyRoadSeed(day), day});
}

RoadPlan RoadPlan::Fresh(std::uint64_t first_seed) {
  return RoadPlan({first_seed, std::nullopt}, false);
}

const Road& RoadPlan::Next(std::optional<Project::Game::Day> daily) {
  if (fixed_) return current_;
  if (daily) {
    current_ = {Project::Game::DailyRoadSeed(*daily), daily};
    return current_;
  }
  // A daily scene returns above without clearing first_, so the session's own seed is still used
  // by the first scene that is not daily.
  if (first_) {
    first_ = false;
    current_ = {first_seed_, std::nullopt};
    return current_;
  }
  // The high half is drawn in its own statement because one expression would leave the order of
  // the two draws open.
  const std::uint64_t high = fresh_.NextU32();
  current_ = {ScriptSafeSeed(high << 32 | fresh_.NextU32()), std::nullopt};
  return current_;
}

bool RoadComesBack(const RoadPlan& roads) {
  return roads.fixed() || roads.current().day;
}

void KeepBestRun(const RoadPlan& roads, bool race, int score, std::string_view code,
                 Project::Game::Progress& progress) {
  if (race || !RoadComesBack(roads)) return;
  const Road& road = roads.current();
  if (road.day)
    progress.KeepDailyBest(*road.day, score, code);
  else
    progress.KeepRoadBest(road.seed, score, code);
}

std::uint64_t ScriptSafeSeed(std::uint64_t bits) {
  // Keeps the low 53 bits: 2^53 + 5 becomes 5.
  return bits & ((std::uint64_t{1} << 53) - 1);
}

}  // namespace drift_app
