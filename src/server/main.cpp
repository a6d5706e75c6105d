/*
 * Lends the server program a verifier that lives until the program returns.
 */
#include "server/replay/game_run_verifier.h"
#include "server/server_program.h"

int main(int argc, char** argv) {
  const drift_server::GameRunVerifier verifier;
  return drift_server::RunServerProgram(argc, argv, verifier);
}
