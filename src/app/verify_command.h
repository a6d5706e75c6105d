#pragma once
// `drift --verify CODE|LINK`: replays a run's code headless and tells what the replay computed, as
// the run's JSON line with --summary, else in a sentence. A code that does not replay is refused in
// one line, with exit status 2.
#include "app/options.h"

namespace drift_app {

int VerifyCommand(const Options& options);

}  // namespace drift_app
