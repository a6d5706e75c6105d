/*
 * Sorts each request from the listener into one of two worker pools, so a run of slow replays
 * cannot use up the threads that answer queries. A worker calls the endpoints and passes the
 * answer to the responder; a pool that takes no more work gets the request a 503 on the listener's
 * thread instead.
 */
#include "server/score_server.h"

#include <algorithm>
#include <thread>

namespace drift_server {
namespace {

constexpr std::size_t kIoThreads = 2;
constexpr std::size_t kQueuedPerWorker = 64;

std::size_t Workers(const ServerOptions& options) {
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one. With 4
  // workers each pool is built with 4 and 4 * 64 = 256.
  return options.workers ? options.workers : std::max(1u, std::thread::hardware_concurrency());
}

ApiResponse Busy() {
  ApiResponse response = ErrorResponse(503, "the service is busy; try again shortly");
  response.headers.emplace_back("Retry-After", "1");
  return response;
}

}  // namespace

ScoreServer::ScoreServer(RunStore& store, const RunVerifier& verifier, const ServerOptions& options)
    : api_(store, verifier, options.api),
      http_(options.listen, options.port, options.limits,
            [this](ApiRequest request, Responder respond) {
              Dispatch(std::move(request), std::move(respond));
            }),
      replays_(Workers(options), Workers(options) * kQueuedPerWorker),
      queries_(Workers(options), Workers(options) * kQueuedPerWorker) {}

void ScoreServer::Run() {
  http_.Run(kIoThreads);
}

void ScoreServer::Dispatch(ApiRequest request, Responder respond) {
  WorkerPool& pool = ScoreApi::Replays(request) ? replays_ : queries_;
  // The request is moved into the task, but the responder is copied: when the post is refused, it
  // is still needed below. One of the two paths answers, not both.
  if (!pool.TryPost([this, request = std::move(request), respond] { respond(api_.Handle(request)); })) {
    respond(Busy());
  }
}

}  // namespace drift_server
