// What a ghost costs: making its track from a run's code before the player's run starts (the
// autoplayer's longest solo run on the road of seed 1), and then every frame, headless and drawn
// in software at 720x1280, beside the same frames without one. The ghost is the autoplayer's own
// earlier run on that road, so it drives in step with the car.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ghost_replay.h"
#include "platform/render/software_backend.h"
#include "support/game_bench.h"
#include "support/played_runs.h"

namespace {

using drift_bench::Mode;

const std::string& GhostCode() {
  static const std::string code =
      drift_bench::LongestCode(drift_bench::PlayedRuns(Mode::kSolo, 1, drift_bench::SmokeRun() ? 20 : 120));
  return code;
}

void GhostOfARun(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    std::string error;
    const auto track = drift_app::GhostOfCode(GhostCode(), error);
    if (!track) {
      state.SkipWithError(error.c_str());
      return;
    }
    frames = track->frames();
  }
  state.counters["run_frames"] = static_cast<double>(frames);
}

void SoloFrame(benchmark::State& state, bool with_ghost, bool drawn) {
  auto g = drift_bench::DrivingGame(state, Mode::kSolo,
                                    drawn ? std::make_unique<platform::SoftwareBackend>(720, 1280) : nullptr,
                                    with_ghost ? GhostCode() : std::string());
  if (!g) return;
  for (auto _ : state) g->engine->Frame(drift_bench::kFrame);
}

}  // namespace

BENCHMARK(GhostOfARun)->Unit(benchmark::kMillisecond)->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(SoloFrame, headless_without_ghost, false, false)->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(SoloFrame, headless_with_ghost, true, false)->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(SoloFrame, drawn_without_ghost, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(SoloFrame, drawn_with_ghost, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
