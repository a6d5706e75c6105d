// Drawing cost: one software-rendered race frame at 720x1280 (the real main scene, rivals on
// the road), and beside it the least any frame costs at that size: clearing a surface and
// copying it whole onto another.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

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
BENCHMARK(ClearAndCopySurface)->Unit(benchmark::kMillisecond)->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
