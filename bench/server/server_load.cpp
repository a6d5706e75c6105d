// Submissions to a score server run as a program of its own, from many clients at once, on
// loopback only and bounded in count and time; then every run that got a 201 is looked up again.
//   server_load --server PROGRAM [--store sqlite|postgresql] [--clients 50] [--seconds 20]
//               [--workers N] (--fake-codes N | --codes FILE)
// PROGRAM is drift-server, or the tests' fake_replay_server with --fake-codes (the tests' own
// codes, which cost no replay: the service's own cost); with drift-server, FILE holds real codes,
// one a line (the "code" of the game's summary lines), and the figure is replays a second, per
// worker with --workers.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/server/bench_figures.h"
#include "support/server/fake_run_codes.h"
#include "support/server/http_client.h"
#include "support/server/server_process.h"
#include "support/server/store_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::StoreKind;

// Defaults hold for flags that are not given. With workers at 0 the server gets no --workers flag
// and no per-worker figure is printed.
struct Options {
  std::string server;
  StoreKind store = StoreKind::kSqlite;
  int clients = 50;
  double seconds = 20;
  int workers = 0;
  long fake_codes = 0;
  std::string codes_file;
};

// Reads pairs of flag and value; an unknown flag is passed over together with its value, and a
// number that cannot be parsed throws.
Options Read(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const std::string value = argv[i + 1];
    if (arg == "--server") options.server = value;
    if (arg == "--store") options.store = value == "postgresql" ? StoreKind::kPostgres : StoreKind::kSqlite;
    if (arg == "--clients") options.clients = std::stoi(value);
    if (arg == "--seconds") options.seconds = std::stod(value);
    if (arg == "--workers") options.workers = std::stoi(value);
    if (arg == "--fake-codes") options.fake_codes = std::stol(value);
    if (arg == "--codes") options.codes_file = value;
  }
  return options;
}

// Fake codes come first, then the file's lines, so both sources may be combined. A file that
// cannot be opened adds nothing, and main stops only when the whole list is empty.
std::vector<std::string> Codes(const Options& options) {
  std::vector<std::string> codes;
  // The second argument cycles through 0 to 299, so code 300 gets 0 again while its name stays
  // distinct.
  for (long i = 0; i < options.fake_codes; ++i)
    codes.push_back(test_support::FakeCode("load-" + std::to_string(i), i % 300));
  std::ifstream file(options.codes_file);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) codes.push_back(line);
  }
  return codes;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Read(argc, argv);
  const std::vector<std::string> codes = Codes(options);
  if (options.server.empty() || codes.empty()) {
    std::fprintf(stderr, "server_load: --server PROGRAM and --fake-codes N or --codes FILE are needed\n");
    return 2;
  }
  const test_support::ScratchDir folder;
  std::string why;
  const std::string db = test_support::ScratchDatabase(options.store, folder, why);
  if (db.empty()) {
    std::printf("server_load: skipped: %s\n", why.c_str());
    return std::getenv("CI") && std::string(std::getenv("CI")) == "true" ? 1 : 77;
  }
  // Each client keeps one install and all of them call from loopback, so both limits are set high
  // to keep them from capping the load.
  std::vector<std::string> args = {"--db", db, "--install-limit", "1000000", "--address-limit", "1000000"};
  if (options.workers > 0) args.insert(args.end(), {"--workers", std::to_string(options.workers)});
  // Declared after folder, so it is destroyed before the folder is.
  test_support::ServerProcess server(options.server, args);
  if (!server.listening()) {
    std::fprintf(stderr, "server_load: the server did not start:\n%s", server.output().c_str());
    return 1;
  }

  // Hands each code to exactly one client. It can end beyond the list's size, as each client that
  // finds the list used up still adds one.
  std::atomic<std::size_t> next = 0;
  // Guards the three containers below while clients run; after the joins they are read without it.
  std::mutex mutex;
  std::map<int, long> statuses;
  std::vector<std::pair<std::int64_t, std::size_t>> acknowledged;  // run id, code
  std::vector<double> latencies_ms;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> clients;
  for (int c = 0; c < options.clients; ++c) {
    // The index is captured by value because the loop changes it while threads start; the rest is
    // shared by reference and outlives the threads, which are joined below.
    clients.emplace_back([&, c] {
      char install[33];
      // Fills 32 hex digits plus the terminator: client 9 becomes 31 characters of padding zeros
      // and "a" at the end.
      std::snprintf(install, sizeof install, "%032x", c + 1);
      // Time is checked before a code is taken, and a request already sent is allowed to finish.
      for (std::size_t i; Clock::now() < end && (i = next++) < codes.size();) {
        const Clock::time_point sent = Clock::now();
        const test_support::HttpReply reply = test_support::PostRun(server.port(), codes[i], "Load", install);
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        // Locked only after the time is taken, so waiting for other clients does not count as
        // latency.
        std::lock_guard lock(mutex);
        ++statuses[reply.status];
        latencies_ms.push_back(took);
        if (reply.status == 201) acknowledged.emplace_back(nlohmann::json::parse(reply.body)["id"], i);
      }
    });
  }
  for (std::thread& client : clients) client.join();
  // Measured to the last reply, so the rate stays right when requests overrun the end or the codes
  // run out early.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  long lost = 0;
  // Lookups wait until the load is over and stay out of its figures. A status other than 200
  // counts as lost without its body being parsed.
  for (const auto& [id, code] : acknowledged) {
    const test_support::HttpReply stored =
        test_support::HttpCall(server.port(), "GET", "/api/runs/" + std::to_string(id));
    lost += stored.status != 200 || nlohmann::json::parse(stored.body)["code"] != codes[code];
  }
  std::string status_counts;
  for (const auto& [status, count] : statuses)
    status_counts += " " + std::to_string(status) + ":" + std::to_string(count);
  std::printf(
      "submissions, %s store, %d clients: %zu stored in %.1f s, %.0f a second; latency %s; statuses%s; lost "
      "%ld\n",
      options.store == StoreKind::kSqlite ? "SQLite" : "PostgreSQL", options.clients, acknowledged.size(),
      seconds, acknowledged.size() / seconds, test_support::Percentiles(latencies_ms, "ms").c_str(),
      status_counts.c_str(), lost);
  // For example, 1,000 stored in 20 seconds by 4 workers gives 12.5.
  if (options.workers > 0) {
    std::printf("replays: %.1f a second per worker (%d workers)\n",
                acknowledged.size() / seconds / options.workers, options.workers);
  }
  server.Signal(SIGTERM);
  // Only 201 may have been seen; a run with no replies at all fails too, as statuses is then
  // empty.
  const bool clean = lost == 0 && statuses.size() == 1 && statuses.count(201);
  return clean ? 0 : 1;
}
