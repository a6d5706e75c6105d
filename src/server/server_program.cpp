#include "server/server_program.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "server/api/score_api.h"
#include "server/http/http_server.h"
#include "server/server_options.h"
#include "server/store/open_store.h"
#include "server/work/worker_pool.h"

namespace drift_server {
namespace {

constexpr std::size_t kIoThreads = 2;
constexpr std::size_t kQueuedPerWorker = 64;

int Refuse(const std::string& message) {
  std::fprintf(stderr, "drift-server: %s\n", message.c_str());
  return 2;
}

// SIGINT and SIGTERM are taken by one thread of their own, which stops the server: blocked in this
// thread before any other starts, so every thread started after inherits the mask.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

ApiResponse Busy() {
  ApiResponse response = ErrorResponse(503, "the service is busy; try again shortly");
  response.headers.emplace_back("Retry-After", "1");
  return response;
}

}  // namespace

int RunServerProgram(int argc, char** argv, const RunVerifier& verifier) {
  const ServerOptionsResult parsed = ParseServerOptions({argv + 1, argv + argc});
  if (!parsed.error.empty()) return Refuse(parsed.error);
  const ServerOptions& options = parsed.options;
  if (options.help) {
    std::fputs(ServerHelpText().c_str(), stdout);
    return 0;
  }
  const sigset_t stop_signals = StopSignals();
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<RunStore> store;
  try {
    store = OpenStore(options.db);
  } catch (const SqlError& error) {
    return Refuse("--db: cannot use the store: " + std::string(error.what()));
  }
  const ScoreApi api(*store, verifier, options.api);
  const std::size_t workers = options.workers ? options.workers : std::max(1u, std::thread::hardware_concurrency());
  WorkerPool replays(workers, workers * kQueuedPerWorker);
  WorkerPool queries(workers, workers * kQueuedPerWorker);

  const RequestHandler handler = [&](ApiRequest request, Responder respond) {
    WorkerPool& pool = ScoreApi::Replays(request) ? replays : queries;
    if (!pool.TryPost([&api, request = std::move(request), respond] { respond(api.Handle(request)); })) {
      respond(Busy());
    }
  };
  std::unique_ptr<HttpServer> server;
  try {
    server = std::make_unique<HttpServer>(options.listen, options.port, options.limits, handler);
  } catch (const std::exception& error) {
    return Refuse(error.what());
  }
  std::printf("drift-server: listening on http://%s:%u (%s store, %zu replay workers, game version %s)\n",
              options.listen.c_str(), server->port(), IsPostgresUrl(options.db) ? "PostgreSQL" : "SQLite", workers,
              verifier.GameVersion().c_str());
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server->Stop();
  });
  server->Run(kIoThreads);
  stopper.join();
  std::printf("drift-server: stopped\n");
  return 0;
}

}  // namespace drift_server
