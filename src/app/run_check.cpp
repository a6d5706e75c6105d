/*
 * Turns a run's code into a RunCheck by decoding it and replaying it headless. Mode, day, seed and
 * car come from the decoded code, while score, frames and summary come from the replay. A failure
 * returns early, so the fields not reached keep their defaults.
 */
#include "app/run_check.h"

#include <optional>

#include "app/code_replay.h"
#include "app/run_code.h"
#include "app/timing_check.h"

namespace drift_app {
namespace {

RunCheck::Result ResultOf(CodeFault fault) {
  switch (fault) {
    case CodeFault::kNone:
      return RunCheck::Result::kReplayed;
    case CodeFault::kOtherVersion:
      return RunCheck::Result::kOtherVersion;
    case CodeFault::kTooLong:
      return RunCheck::Result::kTooLong;
    case CodeFault::kMalformed:
      break;
  }
  return RunCheck::Result::kMalformed;
}

// Attach has to come before the first AfterFrame, which dereferences check_ directly. HeldReason
// gives an empty string if nothing was attached.
class TimingWatch : public ReplayWatcher {
 public:
  void Attach(GameSession& g) override { check_.emplace(g); }
  void AfterFrame(const GameSession&) override { check_->AfterFrame(); }
  std::string HeldReason() const { return check_ ? check_->HeldReason() : std::string(); }

 private:
  std::optional<TimingCheck> check_;
};

}  // namespace

RunCheck CheckRunCode(std::string_view code_or_link) {
  RunCheck check;
  const DecodedCode decoded = DecodeRunCode(code_or_link);
  const RunCode& code = decoded.code;
  check.result = ResultOf(decoded.fault);
  check.error = decoded.error;
  // Set before the fault is tested, so a code of another version still reports the version it
  // names.
  check.code_version = code.version;
  if (decoded.fault != CodeFault::kNone) return check;
  check.mode = ModeName(code.mode);
  if (code.mode == CodeMode::kDaily) check.day = Project::Game::DayText(code.day);
  check.seed = code.seed;
  check.car = code.settings.car;
  TimingWatch timing;
  const Replay replay = ReplayHeadless(code, &timing);
  if (replay.outcome != Replay::Outcome::kReplayed) {
    // Running out of time counts as too long, like a code that claims too many frames; other
    // failed replays count as malformed.
    check.result = replay.outcome == Replay::Outcome::kTooSlow ? RunCheck::Result::kTooLong
                                                               : RunCheck::Result::kMalformed;
    check.error = replay.error;
    return check;
  }
  check.held_reason = timing.HeldReason();
  check.score = replay.score;
  check.frames = replay.frames;
  check.summary = replay.summary;
  return check;
}

}  // namespace drift_app
