// POST /api/runs: a player's run code goes in, and only what its replay computes is stored. Any
// score, rank or figure the body carries beside the code, the name and the install is never read.
#include <nlohmann/json.hpp>

#include "server/api/board_json.h"
#include "server/api/board_key.h"
#include "server/api/player_fields.h"
#include "server/api/score_api.h"

namespace drift_server {
namespace {

// A five-minute run's code is under a thousand characters; this leaves room for far longer runs
// while the verifier decides which are too long to be real.
constexpr std::size_t kMaxCodeBytes = 8192;
constexpr std::string_view kLinkMark = "#run=";
// Three things share it: the window of both limits, the pause between two clean-ups, and the age
// at which attempts are dropped.
constexpr std::int64_t kMinuteMs = 60'000;

struct Submission {
  std::string code;
  std::string name;
  std::string install;
  std::string problem;  // "" when the body holds all three
};

// Returns the problem, or "" with value filled in; on a problem value is left as it was.
std::string TextField(const nlohmann::json& body, const char* field, std::string& value) {
  const auto found = body.find(field);
  if (found == body.end()) return std::string(field) + ": missing";
  if (!found->is_string()) return std::string(field) + ": a string is expected";
  value = found->get<std::string>();
  return "";
}

Submission ReadSubmission(const std::string& text) {
  Submission submission;
  // With exceptions turned off, bad JSON comes back as a discarded value and ends in a 400, not in
  // Handle's 500.
  const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (body.is_discarded()) {
    submission.problem = "body: not JSON";
  } else if (!body.is_object()) {
    submission.problem = "body: a JSON object {\"code\", \"name\", \"install\"} is expected";
  } else {
    for (const auto& [field, value] :
         {std::pair{"code", &submission.code}, std::pair{"name", &submission.name},
          std::pair{"install", &submission.install}}) {
      // Fields are read in this order and the first problem ends the reading, so a Submission with
      // a problem may be only partly filled.
      submission.problem = TextField(body, field, *value);
      if (!submission.problem.empty()) return submission;
    }
    // A shared link holds the code in its fragment; the run is the same either way.
    if (const std::size_t mark = submission.code.find(kLinkMark); mark != std::string::npos) {
      // In "x#run=abc" the mark is at 1, so 1 + 5 characters go and "abc" remains. The size
      // checks, the store lookup and the replay all work on this shortened code.
      submission.code.erase(0, mark + kLinkMark.size());
    }
    if (submission.code.empty()) submission.problem = "code: empty";
    if (submission.code.size() > kMaxCodeBytes) {
      submission.problem = "code: longer than " + std::to_string(kMaxCodeBytes) + " bytes";
    }
    if (submission.problem.empty()) submission.problem = NameProblem(submission.name);
    if (submission.problem.empty()) submission.problem = InstallProblem(submission.install);
  }
  return submission;
}

// PostRun ends here from two places: the lookup before the replay, and StoreRun when it reports a
// repeat.
ApiResponse Repeat(std::int64_t id) {
  return JsonResponse(409,
                      {{"error", "this run is already stored, as run " + std::to_string(id)}, {"id", id}});
}

ApiResponse TooMany(const Admission& admission, int per_minute) {
  const std::string who = admission.refused_subject.starts_with("install:") ? "this install" : "this address";
  ApiResponse response = ErrorResponse(429, "too many runs from " + who + " (" + std::to_string(per_minute) +
                                                " a minute); try again in " +
                                                std::to_string(admission.retry_after_seconds) + " s");
  response.headers.emplace_back("Retry-After", std::to_string(admission.retry_after_seconds));
  return response;
}

}  // namespace

// The steps are ordered so that a refusal spares the work after it: body checks, limits, lookup of
// the code, replay, store.
ApiResponse ScoreApi::PostRun(const ApiRequest& request) const {
  const Submission submission = ReadSubmission(request.body);
  if (!submission.problem.empty()) return ErrorResponse(400, submission.problem);

  const AttemptLimit limits[] = {
      {"install:" + submission.install, settings_.install_runs_per_minute, kMinuteMs},
      {"address:" + PlayerAddress(request), settings_.address_runs_per_minute, kMinuteMs},
  };
  // Read once, so admission, clean-up and the stored run share one time.
  const std::int64_t now = Now();
  const Admission admission = store_.Admit(limits, now);
  if (!admission.admitted) {
    // limits[0] is the install's. Comparing subjects picks the figure to quote, 30 or 120 a minute
    // with the default settings.
    return TooMany(admission,
                   admission.refused_subject == limits[0].subject ? limits[0].allowed : limits[1].allowed);
  }
  ForgetOldAttempts(now);
  if (const auto stored = store_.FindRunByCode(submission.code)) return Repeat(*stored);

  const Replay replay = verifier_.Check(submission.code);
  switch (replay.outcome) {
    case Replay::Outcome::kOtherVersion:
      // Both versions also go out as fields of their own, so a client needn't pick them out of the
      // message.
      return JsonResponse(
          409, {{"error", "code: made by version " + replay.code_version +
                              " of the game; this service replays version " + verifier_.GameVersion()},
                {"code_version", replay.code_version},
                {"version", verifier_.GameVersion()}});
    case Replay::Outcome::kMalformed:
    case Replay::Outcome::kTooLong:
      return ErrorResponse(422, "code: " + replay.error);
    case Replay::Outcome::kReplayed:
      break;
  }
  const std::optional<std::string> board = BoardOf(replay);
  if (!board)
    return ErrorResponse(422, "code: a run of mode \"" + replay.mode.substr(0, 16) + "\" has no board");

  // These values are positional, so their order has to follow the record's fields.
  const StoredRun stored = store_.StoreRun({submission.code, *board, submission.install, submission.name,
                                            replay.score, replay.frames, replay.car, replay.code_version,
                                            replay.held_reason, replay.summary, now});
  // Another request can store the same code between the lookup above and this call, for example
  // while the replay runs.
  if (stored.status == StoredRun::Status::kRepeat) return Repeat(stored.id);

  // rank and held start as null and are filled in below when there is a value, so both keys are
  // always present. The board is read after StoreRun, around the new run's id.
  nlohmann::json answer = {
      {"id", stored.id}, {"score", replay.score},
      {"rank", nullptr}, {"best", stored.best},
      {"held", nullptr}, {"board", BoardJson(store_.Board(*board, kBoardShown, stored.id, kAroundShown))}};
  if (stored.rank) answer["rank"] = *stored.rank;
  if (!replay.held_reason.empty()) answer["held"] = replay.held_reason;
  ApiResponse response = JsonResponse(201, answer);
  response.headers.emplace_back("Location", "/api/runs/" + std::to_string(stored.id));
  return response;
}

void ScoreApi::ForgetOldAttempts(std::int64_t now_ms) const {
  std::int64_t last = attempts_forgotten_at_ms_.load();
  // The exchange lets one of several concurrent callers through; the others find the mark moved
  // and return. With the mark at 100000, a call at 159999 returns, and one at 160000 drops the
  // attempts before 100000.
  if (now_ms - last < kMinuteMs || !attempts_forgotten_at_ms_.compare_exchange_strong(last, now_ms)) return;
  store_.ForgetAttemptsBefore(now_ms - kMinuteMs);
}

}  // namespace drift_server
