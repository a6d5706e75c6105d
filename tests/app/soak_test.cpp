// A long session of play, solo and race in turn, as the program builds it: the live nodes and the
// memory in use stay flat. DRIFT_SOAK_MINUTES sets the simulated length (20 by default; the
// documented long run under the sanitizers is 120).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "game/cars/player_behaviour.h"
#include "game/support/load_scene.h"
#include "support/platform/scratch_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// Freed memory is kept aside to catch late uses; 16 MB of it (several seconds of the game's churn
// at a live heap of a few MB) still catches them, and lets resident memory show the game rather
// than the checker's 256 MB store filling up. ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
#endif

namespace test_support {
namespace {

constexpr int kFps = 60;
constexpr double kSliceMinutes = 5;  // of one mode, then back to the menu for the other
// Often enough that each half's peak is the most a race or a run holds, not where one sample fell.
constexpr int kSamplesPerMinute = 6;

double SoakMinutes() {
  const char* set = std::getenv("DRIFT_SOAK_MINUTES");
  const double minutes = set ? std::atof(set) : 0;
  return minutes > 0 ? minutes : 20;
}

// Bytes the program holds from the allocator right now (freed memory the sanitizer keeps aside
// for checking is not counted).
double LiveHeapMb() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
#endif
}

double ResidentMb() {
  long pages_total = 0, pages_resident = 0;
  std::ifstream("/proc/self/statm") >> pages_total >> pages_resident;
  return static_cast<double>(pages_resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

struct Sample {
  double nodes, heap_mb, resident_mb;
};

// The largest of each measure over samples [from, to).
Sample Peak(const std::vector<Sample>& samples, std::size_t from, std::size_t to) {
  Sample peak{0, 0, 0};
  for (std::size_t i = from; i < to; ++i) {
    peak.nodes = std::max(peak.nodes, samples[i].nodes);
    peak.heap_mb = std::max(peak.heap_mb, samples[i].heap_mb);
    peak.resident_mb = std::max(peak.resident_mb, samples[i].resident_mb);
  }
  return peak;
}

TEST(Soak, LongPlayKeepsNodesAndMemoryFlat) {
  const double minutes = SoakMinutes();
  test_support::ScratchDir scratch;
  drift_app::GameSession game;
  game.options.headless = true;
  game.options.autoplay = true;
  game.options.seed = 1;
  game.options.prefs_file = (scratch.path() / "progress.db").string();
  game.options.mode = drift_app::GameMode::kSolo;
  game.assets = DRIFT_SOURCE_ASSET_DIR;
  ASSERT_TRUE(drift_app::BuildSession(game)) << game.load_error;

  const long frames = static_cast<long>(minutes * 60 * kFps);
  const long slice = static_cast<long>(kSliceMinutes * 60 * kFps);
  std::vector<Sample> samples;  // kSamplesPerMinute a simulated minute
  int runs[2] = {0, 0};         // solo, race
  bool racing = false, running = false;
  for (long frame = 1; frame <= frames; ++frame) {
    game.engine->Frame(1.0f / kFps);
    const auto* car = Project::Game::PlayerBehaviour::instance();
    const bool active = car && car->isActive();
    if (active && !running) ++runs[racing];
    running = active;
    if (frame % (60 / kSamplesPerMinute * kFps) == 0)
      samples.push_back(
          {static_cast<double>(game.engine->scene()->node_count()), LiveHeapMb(), ResidentMb()});
    if (frame % slice == 0) {  // back to the menu, for the other mode
      racing = !racing;
      game.autoplayer->set_mode(racing ? drift_app::GameMode::kRace : drift_app::GameMode::kSolo);
      game.engine->LoadSceneNow(Project::Game::kMainScene);
      running = false;
    }
  }
  ASSERT_GE(samples.size(), 4u * kSamplesPerMinute);
  EXPECT_GT(runs[0], 0);
  EXPECT_GT(runs[1], 0);

  // The first slice warms up (caches, fonts, textures); after it, the second half of the session
  // must need no more than the first.
  const std::size_t warm = static_cast<std::size_t>(kSliceMinutes * kSamplesPerMinute);
  const std::size_t middle = warm + (samples.size() - warm) / 2;
  const Sample first = Peak(samples, std::min(warm, samples.size() / 2), middle);
  const Sample second = Peak(samples, middle, samples.size());
  std::printf(
      "soak: %.0f simulated minutes, %d solo and %d race runs; peaks first half / second half: "
      "%.0f / %.0f nodes, %.1f / %.1f MB live heap, %.1f / %.1f MB resident\n",
      minutes, runs[0], runs[1], first.nodes, second.nodes, first.heap_mb, second.heap_mb, first.resident_mb,
      second.resident_mb);
  EXPECT_LE(second.nodes, first.nodes * 1.05 + 20);
  EXPECT_LE(second.heap_mb, first.heap_mb * 1.05 + 2);
  EXPECT_LE(second.resident_mb, first.resident_mb * 1.10 + 16);
}

}  // namespace
}  // namespace test_support
