/*
 * Starts the log, turns the arguments into options and runs the game on them; a bad command line
 * returns 2 and a help request 0, both before RunGame is called.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_identity.h"
#include "app/game_app.h"
#include "app/options.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  platform::StartLog(drift_app::GameIdentity());
  const std::vector<std::string> args(argv + 1, argv + argc);
  const drift_app::ParseResult parsed = drift_app::ParseOptions(args);
  if (!parsed.error.empty()) {
    platform::LogNotice(parsed.error);
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(drift_app::HelpText().c_str(), stdout);
    return 0;
  }
  return drift_app::RunGame(parsed.options, argc > 0 ? argv[0] : "drift");
}
