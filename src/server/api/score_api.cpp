/*
 * Routes a request to its endpoint and turns exceptions from below into JSON answers. Handle wraps
 * Route, which reads the target, picks the endpoint by path and only then checks the method, so a
 * wrong method on a known path gets 405 and an unknown path 404. The endpoints work on the store
 * through store_ and let its SqlErrors rise to Handle.
 */
#include "server/api/score_api.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/api/board_key.h"

namespace drift_server {
namespace {

constexpr std::string_view kBoardsDaily = "/api/boards/daily/";
constexpr std::string_view kRuns = "/api/runs/";

ApiResponse MethodNotAllowed(const char* allowed) {
  ApiResponse response = ErrorResponse(405, std::string("method: this endpoint takes ") + allowed);
  response.headers.emplace_back("Allow", allowed);
  return response;
}

}  // namespace

ScoreApi::ScoreApi(RunStore& store, const RunVerifier& verifier, ApiSettings settings)
    : store_(store), verifier_(verifier), settings_(std::move(settings)) {}

// Must match the method and path that Route hands to PostRun, or a replay would run outside the
// replay workers.
bool ScoreApi::Replays(const ApiRequest& request) {
  return request.method == "POST" && ReadTarget(request.target).path == "/api/runs";
}

ApiResponse ScoreApi::Handle(const ApiRequest& request) const {
  try {
    return Route(request);
  } catch (const SqlError& error) {
    std::fprintf(stderr, "drift-server: %s %s: %s\n", request.method.c_str(),
                 ReadTarget(request.target).path.c_str(), error.what());
    // A retryable failure or a lost connection gets 503 and a Retry-After of 5 seconds; the last
    // two kinds leave the switch for the plain 500.
    switch (error.kind()) {
      case SqlError::Kind::kDamaged:
        return ErrorResponse(500, std::string("the score store is damaged: ") + error.what());
      case SqlError::Kind::kRetry:
      case SqlError::Kind::kConnectionLost: {
        ApiResponse response = ErrorResponse(503, "the score store cannot be reached; try again shortly");
        response.headers.emplace_back("Retry-After", "5");
        return response;
      }
      case SqlError::Kind::kUniqueViolation:
      case SqlError::Kind::kOther:
        break;
    }
    return ErrorResponse(500, "the score store failed on this request");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "drift-server: %s %s: %s\n", request.method.c_str(),
                 ReadTarget(request.target).path.c_str(), error.what());
    return ErrorResponse(500, "the service failed on this request");
  }
}

ApiResponse ScoreApi::Route(const ApiRequest& request) const {
  const RequestTarget target = ReadTarget(request.target);
  if (!target.error.empty()) return ErrorResponse(400, target.error);
  const std::string& path = target.path;
  const bool get = request.method == "GET";
  if (path == "/api/runs") return request.method == "POST" ? PostRun(request) : MethodNotAllowed("POST");
  if (path == "/healthz") return get ? Health() : MethodNotAllowed("GET");
  // kRuns ends in a slash, so /api/runs itself never gets here, and /api/runs/ passes an empty id,
  // which GetRun answers with 400.
  if (path.starts_with(kRuns)) return get ? GetRun(path.substr(kRuns.size())) : MethodNotAllowed("GET");
  if (path.starts_with(kBoardsDaily)) {
    if (!get) return MethodNotAllowed("GET");
    const std::string day = path.substr(kBoardsDaily.size());
    if (!IsDay(day)) return ErrorResponse(400, "day: a date YYYY-MM-DD is expected");
    return GetBoard(DailyBoard(day), target);
  }
  if (path == "/api/boards/solo") {
    if (!get) return MethodNotAllowed("GET");
    const auto seed = target.query.find("seed");
    if (seed == target.query.end()) return ErrorResponse(400, "seed: missing");
    // Going through a number gives one key per seed: 7 and 007 both lead to solo/7. A value above
    // UINT64_MAX is refused rather than wrapped.
    const auto number = DecimalIn(seed->second, 0, UINT64_MAX);
    if (!number) return ErrorResponse(400, "seed: a whole number is expected");
    return GetBoard(SoloBoard(*number), target);
  }
  return ErrorResponse(404, "no such endpoint: " + path.substr(0, 80));
}

ApiResponse ScoreApi::Health() const {
  // No result is looked at: a store failure shows here only as an exception, which Handle answers.
  store_.Ping();
  return JsonResponse(200, {{"ok", true}, {"version", verifier_.GameVersion()}});
}

std::string ScoreApi::PlayerAddress(const ApiRequest& request) const {
  if (settings_.behind_proxy && !request.forwarded_for.empty()) {
    std::string_view forwarded = request.forwarded_for;
    // Without a comma rfind gives npos, and npos + 1 wraps to 0, so the whole text is kept. From
    // "a, b" this leaves " b", which is trimmed next.
    forwarded = forwarded.substr(forwarded.rfind(',') + 1);
    while (!forwarded.empty() && forwarded.front() == ' ') forwarded.remove_prefix(1);
    while (!forwarded.empty() && forwarded.back() == ' ') forwarded.remove_suffix(1);
    // When nothing but spaces follows the last comma, the peer address is used instead.
    if (!forwarded.empty()) return std::string(forwarded.substr(0, 64));
  }
  return request.peer_address;
}

std::int64_t ScoreApi::Now() const {
  if (settings_.now_ms) return settings_.now_ms();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace drift_server
