// What one change of progress costs a frame: a gem added to a store on disk, on its own and while
// another program holds the store's write lock (the change then waits in memory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/open_pref_store.h"

namespace {

namespace fs = std::filesystem;

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (fs::temp_directory_path() / "drift-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~ScratchStore() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path file() const { return folder_ / "progress.db"; }

 private:
  fs::path folder_;
};

void AddAGem(benchmark::State& state, bool locked_by_another) {
  const ScratchStore scratch;
  auto store =
      platform::OpenPrefStore(scratch.file(), state.range(0) ? platform::PrefJournal::kRollback
                                                             : platform::PrefJournal::kWriteAheadLog);
  store->SetInt("gem", 0);
  sqlite3* other = nullptr;
  if (locked_by_another) {
    sqlite3_open(scratch.file().c_str(), &other);
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  for (auto _ : state) store->AddInt("gem", 1);
  if (other) {
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  state.counters["gems"] = static_cast<double>(state.iterations());
}

void AddAGemToAFreeStore(benchmark::State& state) {
  AddAGem(state, false);
}

void AddAGemWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
  AddAGem(state, true);
}

}  // namespace

// 0: write-ahead log, 1: rollback journal (the browser's).
BENCHMARK(AddAGemToAFreeStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddAGemWhileAnotherProgramHoldsTheLock)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

BENCHMARK_MAIN();
