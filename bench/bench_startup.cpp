// Start-up and reload: the game program from process start to its first drawn frame (headless,
// software drawing), and the scene reload of a restart inside a running game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/support/load_scene.h"
#include "support/game_bench.h"
#include "support/process_run.h"

namespace {

// One frame at 60 per second, drawn in software (asking for a screenshot picks that backend) and
// written as the PNG a player's --screenshot writes: what is timed is the start, the first frame,
// its picture and the exit. A game that fails (a screenshot it cannot write) is an error.
void ProcessToFirstDrawnFrame(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("drift-bench-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "first-frame.png").string();
  for (auto _ : state) {
    const drift_bench::ProcessRun run =
        drift_bench::RunGameProcess({"--headless", "--seconds", "0.0167", "--screenshot", shot});
    if (!run.ok) {
      state.SkipWithError(run.failure.c_str());
      break;
    }
    state.SetIterationTime(run.seconds);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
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
