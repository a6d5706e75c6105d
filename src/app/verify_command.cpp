/*
 * Replays the code given in the options and prints the result to standard output, while refusals
 * go to the log. The exit status tells only whether the code replayed.
 */
#include "app/verify_command.h"

#include <cstdio>

#include "app/run_check.h"
#include "platform/core/log.h"

namespace drift_app {

int VerifyCommand(const Options& options) {
  const RunCheck check = CheckRunCode(options.verify_code);
  if (check.result != RunCheck::Result::kReplayed) {
    platform::LogNotice(check.error);
    return 2;
  }
  if (options.summary) {
    std::printf("%s\n", check.summary.c_str());
  } else {
    const std::string road = check.day.empty() ? "the road of seed " + std::to_string(check.seed)
                                               : "the daily road of " + check.day;
    std::printf("The run replays: %s on %s in the car %s, score %d after %ld frames.\n", check.mode.c_str(),
                road.c_str(), check.car.c_str(), check.score, check.frames);
  }
  // A held run has still replayed, so the reason is logged and the status stays 0.
  if (!check.held_reason.empty()) platform::LogNotice("held off a board: " + check.held_reason);
  return 0;
}

}  // namespace drift_app
