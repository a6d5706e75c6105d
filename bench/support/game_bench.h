#pragma once
// The real game for benchmarks: the main scene built exactly as the program builds it,
// headless and silent on the simulated clock, with the autoplayer driving.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/app_identity.h"
#include "app/game_session.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/support/load_scene.h"
#include "platform/render/render_backend.h"
#include "platform/resources/asset_dir.h"

namespace drift_bench {

// The program's own frame rate.
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr long kFramesPerMinute = 3600;

enum class Mode { kSolo, kRace };

// CI only shows that the benchmarks still run: DRIFT_BENCH_SMOKE=1 shrinks every long
// simulation and repeats nothing.
inline bool SmokeRun() {
  const char* value = std::getenv("DRIFT_BENCH_SMOKE");
  return value && *value && std::string(value) != "0";
}
// `full` in a measuring run, `smoke` in a CI run.
inline long Sized(long full, long smoke) {
  return SmokeRun() ? smoke : full;
}
// Five repetitions give the median every figure is quoted as.
inline void Repeated(benchmark::internal::Benchmark* b) {
  b->Repetitions(SmokeRun() ? 1 : 5)->ReportAggregatesOnly(!SmokeRun());
}

// Null when the scene cannot be built; `error` then says why.
inline std::unique_ptr<drift_app::GameSession> MakeGame(
    Mode mode, std::string& error, std::unique_ptr<platform::RenderBackend> backend = nullptr) {
  auto g = std::make_unique<drift_app::GameSession>();
  g->options.headless = true;
  g->options.autoplay = true;
  g->options.seed = 1;
  g->options.mode = mode == Mode::kRace ? drift_app::GameMode::kRace : drift_app::GameMode::kSolo;
  g->assets = platform::FindAssetDir("drift", drift_app::GameIdentity());
  if (g->assets.empty()) {
    error = "no assets found";
    return nullptr;
  }
  if (!drift_app::BuildSession(*g, std::move(backend))) {
    error = g->load_error;
    return nullptr;
  }
  return g;
}

inline void Frames(drift_app::GameSession& g, long frames) {
  for (long i = 0; i < frames; ++i) g.engine->Frame(kFrame);
}

// Runs frames until `done` holds, at most `limit` of them; false when it never did.
inline bool RunUntil(drift_app::GameSession& g, const std::function<bool()>& done,
                     long limit = 20 * kFramesPerMinute) {
  for (long i = 0; i < limit; ++i) {
    if (done()) return true;
    g.engine->Frame(kFrame);
  }
  return done();
}

inline bool Driving() {
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  return car && car->isActive();
}

// A game that is past the menu with the car on the road, or null after skipping `state`. With a
// `ghost_code`, that run is the best on the road and drives beside the car as the game's ghost.
inline std::unique_ptr<drift_app::GameSession> DrivingGame(
    benchmark::State& state, Mode mode, std::unique_ptr<platform::RenderBackend> backend = nullptr,
    const std::string& ghost_code = {}) {
  std::string error;
  auto g = MakeGame(mode, error, std::move(backend));
  if (!g) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  if (!ghost_code.empty()) {
    Project::Game::Progress(g->prefs.get()).KeepRoadBest(*g->options.seed, 1 << 30, ghost_code);
    g->engine->LoadSceneNow(Project::Game::kMainScene);
    if (!g->ghost) {
      state.SkipWithError("the best run gave no ghost");
      return nullptr;
    }
  }
  if (!RunUntil(*g, Driving)) {
    state.SkipWithError("the autoplayer never started a run");
    return nullptr;
  }
  return g;
}

}  // namespace drift_bench
