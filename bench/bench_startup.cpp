// Start-up and reload: the game program from process start to its first drawn frame (headless,
// software drawing), and the scene reload of a restart inside a running game.
#include <benchmark/benchmark.h>

#include <string>

#include "game/support/load_scene.h"
#include "support/game_bench.h"
#include "support/process_run.h"

namespace {

// One frame at 60 per second, drawn in software: asking for a screenshot picks that backend.
// The screenshot goes into a folder that does not exist, so the frame is drawn but no PNG is
// encoded: what is timed is the start, the first frame and the exit.
void ProcessToFirstDrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    const drift_bench::ProcessRun run = drift_bench::RunGameProcess(
        {"--headless", "--seconds", "0.0167", "--screenshot", "/nonexistent-folder/first-frame.png"});
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.seconds);
  }
}

// What the restart button sets off: the scene is torn down and built again from the content
// (already read once), up to the end of the new scene's first frame.
void RestartReload(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kSolo);
  if (!g) return;
  drift_bench::Frames(*g, 120);
  for (auto _ : state) {
    // Half a second of the run between restarts, as in play: the physics steps in it settle
    // what the last reload left in Box2D's queues, which back-to-back reloads would pile up.
    state.PauseTiming();
    drift_bench::Frames(*g, 30);
    state.ResumeTiming();
    g->engine->LoadSceneNow(Project::Game::kMainScene);
    g->engine->Frame(drift_bench::kFrame);
  }
  state.counters["nodes"] = static_cast<double>(g->engine->scene()->node_count());
}

}  // namespace

BENCHMARK(ProcessToFirstDrawnFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(drift_bench::Sized(10, 1))
    ->Apply(drift_bench::Repeated);
BENCHMARK(RestartReload)->Unit(benchmark::kMillisecond)->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
