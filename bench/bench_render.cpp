// Drawing cost: one software-rendered race frame at 720x1280 (the real main scene, rivals on
// the road), every frame of whole races one by one, a race frame at sizes from 360x640 to
// 1440x2560, and beside them the least any frame costs at 720x1280: clearing a surface and
// copying it whole onto another.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/render/software_backend.h"
#include "support/game_bench.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

void SoftwareRaceFrame(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kRace,
                                    std::make_unique<platform::SoftwareBackend>(kWidth, kHeight));
  if (!g) return;
  drift_bench::Frames(*g, 120);  // the rivals spread out, the camera settles
  for (auto _ : state) g->engine->Frame(drift_bench::kFrame);
  state.counters["renderers"] = static_cast<double>(g->render->renderer_count());
}

// Three minutes of racing drawn frame by frame, as a player sees them: starts, drifts with
// smoke and lines, crashes, finishes and the next race; the mean, 95th percentile and largest
// frame.
void SoftwareWholeRaces(benchmark::State& state) {
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kRace,
                                    std::make_unique<platform::SoftwareBackend>(kWidth, kHeight));
  if (!g) return;
  std::vector<double> ms(static_cast<std::size_t>(drift_bench::Sized(3 * drift_bench::kFramesPerMinute, 60)));
  for (auto _ : state) {
    for (double& frame : ms) {
      const auto start = std::chrono::steady_clock::now();
      g->engine->Frame(drift_bench::kFrame);
      frame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["max_ms"] = ms.back();
}

// The race frame at other sizes of the view, for the cost per megapixel.
void SoftwareRaceFrameAt(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0)), height = width * 16 / 9;
  auto g = drift_bench::DrivingGame(state, drift_bench::Mode::kRace,
                                    std::make_unique<platform::SoftwareBackend>(width, height));
  if (!g) return;
  drift_bench::Frames(*g, 120);
  for (auto _ : state) g->engine->Frame(drift_bench::kFrame);
  state.counters["megapixels"] = width * height / 1e6;
}

void ClearAndCopySurface(benchmark::State& state) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!frame || !shown) {
    state.SkipWithError("cannot make the surfaces");
  } else {
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    const Uint32 background = SDL_MapRGBA(frame->format, 40, 44, 52, 255);
    for (auto _ : state) {
      SDL_FillRect(frame, nullptr, background);
      SDL_BlitSurface(frame, nullptr, shown, nullptr);
      benchmark::DoNotOptimize(shown->pixels);
    }
  }
  SDL_FreeSurface(shown);
  SDL_FreeSurface(frame);
}

}  // namespace

BENCHMARK(SoftwareRaceFrame)->Unit(benchmark::kMillisecond)->Apply(drift_bench::Repeated);
BENCHMARK(SoftwareWholeRaces)->Unit(benchmark::kSecond)->Iterations(1)->Apply(drift_bench::Repeated);
BENCHMARK(SoftwareRaceFrameAt)
    ->Arg(360)
    ->Arg(540)
    ->Arg(720)
    ->Arg(1080)
    ->Arg(1440)
    ->Unit(benchmark::kMillisecond)
    ->Apply(drift_bench::Repeated);
BENCHMARK(ClearAndCopySurface)->Unit(benchmark::kMillisecond)->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
