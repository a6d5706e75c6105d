/*
 * Takes the process from its arguments to its exit code: parse, block the stop signals, open the
 * store, bind the listener, then serve on the calling thread while a second thread waits for a
 * signal. Failures before serving go through Refuse, to stderr with exit code 2. The signals must
 * be blocked before the store and server are made, as either may start threads.
 */
#include "server/server_program.h"

#include <csignal>
#include <cstdio>
#include <thread>

#include "server/score_server.h"
#include "server/server_options.h"
#include "server/store/open_store.h"

namespace drift_server {
namespace {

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
  // sigwait needs the signals blocked; left unblocked in some thread, SIGTERM would end the
  // process there by its default action.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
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
  // Writing to a connection the other side has closed would otherwise kill the process; ignored,
  // the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);

  // Declared before the server so that it is destroyed after it: the server works on this store by
  // reference.
  std::unique_ptr<RunStore> store;
  std::unique_ptr<ScoreServer> server;
  try {
    store = OpenStore(options.db);
  } catch (const SqlError& error) {
    return Refuse("--db: cannot use the store: " + std::string(error.what()));
  }
  try {
    server = std::make_unique<ScoreServer>(*store, verifier, options);
  } catch (const std::exception& error) {
    return Refuse(error.what());
  }
  // The port is asked of the server, not the options, so that --port 0 prints the one really
  // bound.
  std::printf("drift-server: listening on http://%s:%u (%s store, %zu replay workers, game version %s)\n",
              options.listen.c_str(), server->port(), IsPostgresUrl(options.db) ? "PostgreSQL" : "SQLite",
              server->workers(), verifier.GameVersion().c_str());
  // Into a pipe or file stdout is buffered, and whoever waits for this line would not see it while
  // the server runs.
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server->Stop();
  });
  server->Run();
  // The thread ends once it has called Stop(), and must be joined before the server it refers to
  // goes away.
  stopper.join();
  std::printf("drift-server: stopped\n");
  return 0;
}

}  // namespace drift_server
