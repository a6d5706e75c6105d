#pragma once
// The running service: the endpoints on a store, the replay workers (one per core unless told)
// and the query workers, behind the HTTP listener.
#include <memory>

#include "server/api/score_api.h"
#include "server/http/http_server.h"
#include "server/server_options.h"
#include "server/work/worker_pool.h"

namespace drift_server {

class ScoreServer {
 public:
  // Listens at once; throws std::runtime_error when it cannot.
  ScoreServer(RunStore& store, const RunVerifier& verifier, const ServerOptions& options);

  std::uint16_t port() const { return http_.port(); }
  std::size_t workers() const { return replays_.threads(); }
  // Serves until Stop(), from any thread.
  void Run();
  void Stop() { http_.Stop(); }

 private:
  void Dispatch(ApiRequest request, Responder respond);

  // In this order so that the workers, finishing, still have the endpoints to call and the
  // listener to hand their answers to.
  ScoreApi api_;
  HttpServer http_;
  WorkerPool replays_;
  WorkerPool queries_;
};

}  // namespace drift_server
