// What a board query costs as a day's board grows: the board (top 10, and 5 either side of a
// player's entry) read from a store holding 10,000, 100,000 and 1,000,000 runs of one day, on
// SQLite or on a scratch PostgreSQL. Prints the 50th, 95th and 99th percentiles of the query's time.
//   server_board_query [--store sqlite|postgresql] [--sizes 10000,100000,1000000] [--queries 2000]
// DRIFT_BENCH_SMOKE=1 shrinks it to a few thousand runs (ctest shows that it still runs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "server/store/open_store.h"
#include "support/server/bench_figures.h"
#include "support/server/store_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::StoreKind;

// Every run goes to this one board, so the query works against all the runs in the store.
constexpr const char* kBoard = "daily/2025-06-01";
// An average only: with 10,000 runs, installs are drawn from 2,500 players, and chance decides how
// many each one gets.
constexpr int kRunsPerPlayer = 4;
constexpr std::size_t kBatch = 2000;

// The number makes each code unique and doubles as the time, so later runs carry later times. The
// install comes from a random draw, which needs players to be at least 1.
drift_server::NewRun BenchRun(std::int64_t number, std::mt19937& random, std::int64_t players) {
  std::normal_distribution<double> score(60, 30);
  drift_server::NewRun run;
  run.code = "bench-run-" + std::to_string(number);
  run.board = kBoard;
  run.install = "player-" + std::to_string(random() % players);
  run.name = "Player " + std::to_string(number % 100000);
  // The draw is cut to a whole number before the clamp, so -5.7 becomes -5 and then 0.
  run.score = std::clamp(static_cast<int>(score(random)), 0, 400);
  run.frames = 10800;
  run.car = "0default";
  run.version = "0.1";
  run.summary = "{}";
  run.at_ms = number;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  StoreKind kind = StoreKind::kSqlite;
  std::vector<std::int64_t> sizes = {10'000, 100'000, 1'000'000};
  int queries = 2000;
  // Set before the arguments are read, so --sizes and --queries still override the smoke figures.
  if (std::getenv("DRIFT_BENCH_SMOKE")) sizes = {2'000}, queries = 50;
  // Arguments are taken as pairs of flag and value; a last flag without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--store")
      kind = std::string(argv[i + 1]) == "postgresql" ? StoreKind::kPostgres : StoreKind::kSqlite;
    if (arg == "--queries") queries = std::atoi(argv[i + 1]);
    if (arg == "--sizes") {
      sizes.clear();
      std::stringstream list(argv[i + 1]);
      for (std::string size; std::getline(list, size, ',');) sizes.push_back(std::stoll(size));
    }
  }
  const char* store_name = kind == StoreKind::kSqlite ? "SQLite" : "PostgreSQL";
  const test_support::ScratchDir folder;
  std::string why;
  const std::string db = test_support::ScratchDatabase(kind, folder, why);
  if (db.empty()) {
    std::printf("server_board_query: %s: skipped: %s\n", store_name, why.c_str());
    // With CI set to "true" a missing database fails the run instead of passing as a skip.
    return std::getenv("CI") && std::string(std::getenv("CI")) == "true" ? 1 : 77;
  }
  const auto store = drift_server::OpenStore(db);
  // The fixed seed repeats the same draws for the same sizes and query count.
  std::mt19937 random(7);
  std::int64_t stored = 0;
  // The store is kept between sizes and only topped up: going from 10,000 to 100,000 adds 90,000
  // runs. Sizes should therefore ascend, as a smaller one after a larger adds nothing and measures
  // the larger store again.
  for (const std::int64_t size : sizes) {
    const std::int64_t players = std::max<std::int64_t>(1, size / kRunsPerPlayer);
    const Clock::time_point fill_start = Clock::now();
    const std::int64_t before = stored;
    while (stored < size) {
      std::vector<drift_server::NewRun> batch;
      while (stored < size && batch.size() < kBatch) batch.push_back(BenchRun(++stored, random, players));
      store->StoreRuns(batch);
    }
    const double fill_seconds = std::chrono::duration<double>(Clock::now() - fill_start).count();
    std::vector<double> times_ms;
    std::int64_t players_seen = 0;
    for (int q = 0; q < queries; ++q) {
      // Picks from 1 to stored, the range the run numbers cover, so queries land all over the
      // board.
      const std::int64_t around = 1 + static_cast<std::int64_t>(random() % stored);
      const Clock::time_point start = Clock::now();
      const drift_server::BoardView view = store->Board(kBoard, 10, around, 5);
      times_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      players_seen = view.players;
    }
    std::printf(
        "board query, %s, %lld runs of one day (%lld players on the board): %s (filled at %.0f runs/s)\n",
        store_name, static_cast<long long>(stored), static_cast<long long>(players_seen),
        test_support::Percentiles(times_ms, "ms").c_str(), (stored - before) / std::max(fill_seconds, 1e-9));
    // Shows each size's line before the next, longer fill begins, even when the output is piped.
    std::fflush(stdout);
  }
  return 0;
}
