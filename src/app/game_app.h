#pragma once
// One run of the program: builds the session (app/game_session.h) with the backends its
// options ask for (a window, sound and the progress file for players; headless ones for tests
// and the demo) and drives the frame loop, on the real clock or a simulated one.
#include "app/options.h"

namespace drift_app {

// Returns the process exit code: 0, or 2 for broken content or a bad command line.
int RunGame(const Options& options, const char* argv0);

}  // namespace drift_app
