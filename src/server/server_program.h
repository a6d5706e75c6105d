#pragma once
// drift-server from its command line to its last answer: opens the store, starts the replay and
// query workers and the HTTP listener, and serves until SIGINT or SIGTERM.
#include "server/replay/run_verifier.h"

namespace drift_server {

// Exit codes: 0 after a stop by signal, 2 for a bad command line or a store it cannot use.
int RunServerProgram(int argc, char** argv, const RunVerifier& verifier);

}  // namespace drift_server
