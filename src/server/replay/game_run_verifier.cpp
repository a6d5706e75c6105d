/*
 * Runs a code through the game's own check and turns what comes back into the service's Replay, so
 * callers deal only with the RunVerifier interface. It keeps nothing between calls.
 */
#include "server/replay/game_run_verifier.h"

#include "app/input_tape.h"
#include "app/run_check.h"

namespace drift_server {
namespace {

Replay::Outcome OutcomeOf(drift_app::RunCheck::Result result) {
  switch (result) {
    case drift_app::RunCheck::Result::kReplayed:
      return Replay::Outcome::kReplayed;
    case drift_app::RunCheck::Result::kOtherVersion:
      return Replay::Outcome::kOtherVersion;
    case drift_app::RunCheck::Result::kTooLong:
      return Replay::Outcome::kTooLong;
    case drift_app::RunCheck::Result::kMalformed:
      // Leaves the switch instead of returning, so a value outside the enum also comes back as
      // malformed.
      break;
  }
  return Replay::Outcome::kMalformed;
}

}  // namespace

Replay GameRunVerifier::Check(std::string_view code) const {
  drift_app::RunCheck check = drift_app::CheckRunCode(code);
  Replay replay;
  replay.outcome = OutcomeOf(check.result);
  // The check is a local used nowhere else, so its strings are moved out; the outcome and the
  // numbers are plain copies.
  replay.error = std::move(check.error);
  replay.code_version = std::move(check.code_version);
  replay.mode = std::move(check.mode);
  replay.day = std::move(check.day);
  replay.seed = check.seed;
  replay.car = std::move(check.car);
  replay.score = check.score;
  replay.frames = check.frames;
  replay.held_reason = std::move(check.held_reason);
  replay.summary = std::move(check.summary);
  return replay;
}

std::string GameRunVerifier::GameVersion() const {
  return drift_app::GameVersion();
}

}  // namespace drift_server
