#pragma once
// The verifier the service runs with: the game's own headless replay of a run code.
#include "server/replay/run_verifier.h"

namespace drift_server {

class GameRunVerifier : public RunVerifier {
 public:
  Replay Check(std::string_view code) const override;
  std::string GameVersion() const override;
};

}  // namespace drift_server
