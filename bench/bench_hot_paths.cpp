// Hot paths of the drive, each on the real main scene's content: the nearest drift point over
// the whole live track, the drift circle at the largest radius, a drift piece's smoothed line,
// and one update of the live ranking with five rivals.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/cars/drift_geometry.h"
#include "game/cars/player_behaviour.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "platform/input/input.h"
#include "support/game_bench.h"

namespace {

using drift_bench::Mode;
using Project::Game::EnviromentBehaviour;
using Project::Game::PlayerBehaviour;

void NearestPointOverTheTrack(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, Mode::kSolo);
  if (!g) return;
  const platform::Node& points = *EnviromentBehaviour::instance()->points_transform;
  const platform::Vec3 car = PlayerBehaviour::instance()->node().position();
  for (auto _ : state)
    benchmark::DoNotOptimize(Project::Game::NearestPoint(points, car, PlayerBehaviour::kSelectDistance));
  state.counters["points"] = points.child_count();
}

void CreateCircleAtTheLargestRadius(benchmark::State& state) {
  std::vector<platform::Vec3> circle;  // one list for the car's lifetime, as the car keeps it
  const float radius = PlayerBehaviour::kLineLength;
  for (auto _ : state) {
    Project::Game::FillCircle(circle, {3, 4, 0}, radius, Project::Game::PlayerCircleSteps(radius));
    benchmark::DoNotOptimize(circle.data());
  }
  state.counters["points"] = static_cast<double>(circle.size());
}

void DrawSmoothOfADriftLine(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, Mode::kRace);
  if (!g) return;
  Project::Game::DrawLine* line = nullptr;
  for (platform::Node* child : EnviromentBehaviour::instance()->line_transfrom->children())
    if ((line = child->GetComponent<Project::Game::DrawLine>())) break;
  if (!line) {
    state.SkipWithError("the race track has no smoothed line");
    return;
  }
  for (auto _ : state) line->DrawSmooth();
  state.counters["positions"] = static_cast<double>(line->postitions().size());
}

void RankingUpdateWithFiveRivals(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, Mode::kRace);
  if (!g) return;
  Project::Game::Ranking* rank = Project::Game::SpawnNPC::instance()->Rank();
  // Mid-race, at a moment the screen is not held (a held screen skips the update).
  drift_bench::Frames(*g, 300);
  if (!rank || !drift_bench::RunUntil(*g, [&] { return rank->isActive() && !g->input.held(); })) {
    state.SkipWithError("no live ranking to update");
    return;
  }
  for (auto _ : state) {
    rank->set_time_cd(Project::Game::Ranking::kInterval);  // the interval is up: this step updates
    rank->FixedUpdate();
  }
  state.counters["rivals"] = static_cast<double>(rank->rank_npc().size());
}

}  // namespace

BENCHMARK(NearestPointOverTheTrack)->Apply(drift_bench::Repeated);
BENCHMARK(CreateCircleAtTheLargestRadius)->Apply(drift_bench::Repeated);
BENCHMARK(DrawSmoothOfADriftLine)->Apply(drift_bench::Repeated);
BENCHMARK(RankingUpdateWithFiveRivals)->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
