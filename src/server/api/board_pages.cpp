// The read side of the service: boards and stored runs.
#include <nlohmann/json.hpp>

#include "server/api/board_json.h"
#include "server/api/score_api.h"

namespace drift_server {
namespace {

constexpr std::uint64_t kMaxLimit = 100;
// The top of int64_t, so a number DecimalIn accepts fits the signed cast that follows it.
constexpr std::uint64_t kMaxRunId = INT64_MAX;

}  // namespace

// Both query values are optional and are checked before the store is asked. Without a limit
// kBoardShown applies; without around the store gets nullopt.
ApiResponse ScoreApi::GetBoard(const std::string& board, const RequestTarget& target) const {
  int limit = kBoardShown;
  if (const auto given = target.query.find("limit"); given != target.query.end()) {
    // limit=0, limit=101 and a bare limit with no value all end in the 400 below.
    const auto number = DecimalIn(given->second, 1, kMaxLimit);
    if (!number) return ErrorResponse(400, "limit: a whole number from 1 to " + std::to_string(kMaxLimit));
    limit = static_cast<int>(*number);
  }
  std::optional<std::int64_t> around;
  if (const auto given = target.query.find("around"); given != target.query.end()) {
    const auto number = DecimalIn(given->second, 1, kMaxRunId);
    if (!number) return ErrorResponse(400, "around: a run's id is expected");
    around = static_cast<std::int64_t>(*number);
  }
  return JsonResponse(200, BoardJson(store_.Board(board, limit, around, kAroundShown)));
}

ApiResponse ScoreApi::GetRun(std::string_view id) const {
  const auto number = DecimalIn(id, 1, kMaxRunId);
  // Text that is no id gets 400, while a well-formed id the store doesn't hold gets 404.
  if (!number) return ErrorResponse(400, "id: a run's id is expected");
  const std::optional<RunRecord> run = store_.FindRun(static_cast<std::int64_t>(*number));
  if (!run) return ErrorResponse(404, "no run " + std::string(id));
  nlohmann::json json = {{"id", run->id},     {"code", run->code},   {"board", run->board},
                         {"name", run->name}, {"score", run->score}, {"held", nullptr}};
  // held stays null unless the run has a reason, so the key is in the answer either way.
  if (!run->held_reason.empty()) json["held"] = run->held_reason;
  return JsonResponse(200, json);
}

}  // namespace drift_server
