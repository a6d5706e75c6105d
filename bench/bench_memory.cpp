// Memory: the peak resident memory of a whole 10-minute headless race (the game program run
// as players start it), and inside one game the resident memory and live node count after 5
// and after 60 simulated minutes of racing (each taken at the next restart).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "support/game_bench.h"
#include "support/process_run.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// Resident memory of this process now, from /proc.
double ResidentBytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void PeakResidentTenMinuteRace(benchmark::State& state) {
  const std::string seconds = std::to_string(drift_bench::Sized(600, 5));
  long peak_kb = 0;
  for (auto _ : state) {
    const drift_bench::ProcessRun run =
        drift_bench::RunGameProcess({"--headless", "--autoplay", "--mode", "race", "--seconds", seconds});
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak_kb = run.peak_resident_kb;
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
}

// Runs on to the first frame of the next restart, so that both counts are taken at the same
// point of a race: its menu, fresh from the reload.
void RunToARestart(drift_app::GameSession& g) {
  const platform::Scene* racing = g.engine->scene();
  drift_bench::RunUntil(g, [&] { return g.engine->scene() != racing; });
  g.engine->Frame(drift_bench::kFrame);
}

void ResidentAfterLongRacing(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kRace);
  if (!g) return;
  const long early = drift_bench::Sized(5 * drift_bench::kFramesPerMinute, 60);
  const long late = drift_bench::Sized(60 * drift_bench::kFramesPerMinute, 120);
  double early_rss = 0, late_rss = 0;
  std::size_t early_nodes = 0, late_nodes = 0;
  for (auto _ : state) {
    drift_bench::Frames(*g, early);
    RunToARestart(*g);
    early_rss = ResidentBytes();
    early_nodes = g->engine->scene()->node_count();
    drift_bench::Frames(*g, late - early);
    RunToARestart(*g);
    late_rss = ResidentBytes();
    late_nodes = g->engine->scene()->node_count();
  }
  state.counters["rss_5min_mb"] = early_rss / kMegabyte;
  state.counters["rss_60min_mb"] = late_rss / kMegabyte;
  state.counters["growth_mb"] = (late_rss - early_rss) / kMegabyte;
  state.counters["nodes_5min"] = static_cast<double>(early_nodes);
  state.counters["nodes_60min"] = static_cast<double>(late_nodes);
}

}  // namespace

BENCHMARK(PeakResidentTenMinuteRace)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(drift_bench::Repeated);
BENCHMARK(ResidentAfterLongRacing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
