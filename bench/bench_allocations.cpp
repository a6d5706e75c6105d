// Heap allocations per frame in steady frames of the real game, solo and in a race, and solo with a
// ghost driving beside the car (the autoplayer's earlier run on the same road), counted by the
// allocation counter. A steady frame makes no node, follows no frame that made one (new
// nodes' behaviours start in the next frame) and changes no text. With DRIFT_ALLOC_TRACE=1
// the call stacks of steady frames' allocations go to stderr.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/text_label.h"
#include "platform/ui/ui_text.h"
#include "support/allocation_counter.h"
#include "support/game_bench.h"
#include "support/played_runs.h"

namespace {

using drift_bench::AllocationCounter;
using drift_bench::Mode;

void CollectTexts(const platform::Node& node, std::vector<std::string>& texts) {
  if (const auto* text = node.GetComponent<platform::UiText>()) texts.push_back(text->text);
  if (const auto* label = node.GetComponent<platform::TextLabel>()) texts.push_back(label->text);
  for (const platform::Node* child : node.children()) CollectTexts(*child, texts);
}

// Every text the scene shows, in tree order.
std::vector<std::string> Texts(const platform::Scene& scene) {
  std::vector<std::string> texts;
  for (const platform::Node* root : scene.roots()) CollectTexts(*root, texts);
  return texts;
}

void AllocationsPerSteadyFrame(benchmark::State& state, Mode mode, bool with_ghost) {
  const std::string ghost_code =
      with_ghost
          ? drift_bench::LongestCode(drift_bench::PlayedRuns(mode, 1, drift_bench::SmokeRun() ? 20 : 120))
          : std::string();
  auto g = drift_bench::DrivingGame(state, mode, nullptr, ghost_code);
  if (!g) return;
  const long frames = drift_bench::Sized(5 * drift_bench::kFramesPerMinute, 120);
  long steady = 0, steady_allocations = 0, allocating_steady = 0, all_allocations = 0;
  bool made_nodes = true;  // in the frame before
  for (auto _ : state) {
    for (long i = 0; i < frames; ++i) {
      const platform::Scene* before = g->engine->scene();
      const auto created = before->nodes_created();
      const std::vector<std::string> texts = Texts(*before);
      AllocationCounter::Start();
      g->engine->Frame(drift_bench::kFrame);
      const long allocations = AllocationCounter::Stop();
      all_allocations += allocations;
      const platform::Scene* after = g->engine->scene();
      const bool after_making = made_nodes;
      made_nodes = after != before || after->nodes_created() != created;
      if (made_nodes || after_making || Texts(*after) != texts) continue;
      ++steady;
      steady_allocations += allocations;
      if (allocations > 0) {
        ++allocating_steady;
        AllocationCounter::PrintStacks();
      }
    }
  }
  state.counters["steady_frames"] = static_cast<double>(steady);
  state.counters["allocs_per_steady_frame"] = steady ? static_cast<double>(steady_allocations) / steady : 0;
  state.counters["steady_frames_allocating"] = static_cast<double>(allocating_steady);
  state.counters["allocs_per_frame_all"] =
      static_cast<double>(all_allocations) / (frames * state.iterations());
}

}  // namespace

// Counts, not times: one pass over five simulated minutes tells it all.
BENCHMARK_CAPTURE(AllocationsPerSteadyFrame, solo, Mode::kSolo, false)->Iterations(1);
BENCHMARK_CAPTURE(AllocationsPerSteadyFrame, race, Mode::kRace, false)->Iterations(1);
BENCHMARK_CAPTURE(AllocationsPerSteadyFrame, solo_with_ghost, Mode::kSolo, true)->Iterations(1);

BENCHMARK_MAIN();
