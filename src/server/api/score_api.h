#pragma once
// The score service's endpoints:
//   POST /api/runs                                {"code", "name", "install"} -> 201 the stored run
//   GET  /api/boards/daily/YYYY-MM-DD?limit=N&around=ID
//   GET  /api/boards/solo?seed=S&limit=N&around=ID
//   GET  /api/runs/ID                             a stored run, with its code
//   GET  /healthz
// Every answer is JSON; every refusal {"error": "..."} with a 4xx naming what is wrong. The service
// keeps nothing between requests but what is in the store, so any number of copies can share one.
#include <atomic>
#include <cstdint>
#include <functional>

#include "server/api/api_messages.h"
#include "server/api/request_target.h"
#include "server/replay/run_verifier.h"
#include "server/store/run_store.h"

namespace drift_server {

struct ApiSettings {
  int install_runs_per_minute = 30;
  // Players behind one carrier's address share it, so it allows more than one install does.
  int address_runs_per_minute = 120;
  // Behind a reverse proxy the player's address is the last one of X-Forwarded-For (which the
  // proxy appends); never set this when players can reach the service without the proxy.
  bool behind_proxy = false;
  std::function<std::int64_t()> now_ms;  // milliseconds since 1970; the system clock when empty
};

class ScoreApi {
 public:
  ScoreApi(RunStore& store, const RunVerifier& verifier, ApiSettings settings);

  ApiResponse Handle(const ApiRequest& request) const;
  // Whether answering it replays a code (the heavy work, kept on the replay workers).
  static bool Replays(const ApiRequest& request);

 private:
  ApiResponse Route(const ApiRequest& request) const;
  ApiResponse PostRun(const ApiRequest& request) const;
  ApiResponse GetBoard(const std::string& board, const RequestTarget& target) const;
  ApiResponse GetRun(std::string_view id) const;
  ApiResponse Health() const;
  std::string PlayerAddress(const ApiRequest& request) const;
  std::int64_t Now() const;
  // Drops attempts that no limit counts any more, once a minute at most.
  void ForgetOldAttempts(std::int64_t now_ms) const;

  RunStore& store_;
  const RunVerifier& verifier_;
  ApiSettings settings_;
  mutable std::atomic<std::int64_t> attempts_forgotten_at_ms_{0};
};

}  // namespace drift_server
