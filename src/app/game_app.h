#pragma once
// Puts the engine together for one run of the program: picks the backends (a window, sound
// and the progress file for players; headless ones for tests and the demo), loads the
// scene and drives the frame loop.
#include <memory>

#include "app/options.h"

namespace drift_app {

// Returns the process exit code: 0, or 2 for broken content or a bad command line.
int RunGame(const Options& options, const char* argv0);

}  // namespace drift_app
