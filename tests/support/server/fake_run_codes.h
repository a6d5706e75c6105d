#pragma once
// Run codes of the tests' own, and a verifier that reads them, so the service is tested without
// the game's replays: "F~VERSION~MODE~DAY~SEED~CAR~SCORE~FRAMES~HELD~NONCE~CHECK", CHECK being a
// hash of the rest, so a code altered anywhere no longer reads.
#include <string>

#include "server/replay/run_verifier.h"

namespace test_support {

inline constexpr const char* kFakeGameVersion = "0.1";
inline constexpr long kFakeMaxFrames = 30 * 60 * 60;

struct FakeRun {
  int score = 10;
  std::string nonce = "1";  // tells apart runs that are otherwise the same
  std::string mode = "daily";
  std::string day = "2025-06-01";
  unsigned long long seed = 0;
  std::string held;  // "" for a run a person could play
  long frames = 3 * 60 * 60;
  std::string version = kFakeGameVersion;
  std::string car = "0default";
};

std::string FakeCode(const FakeRun& run);
// The code of a daily run that differs from others by its nonce.
std::string FakeCode(std::string nonce, int score = 10);

class FakeVerifier : public drift_server::RunVerifier {
 public:
  drift_server::Replay Check(std::string_view code) const override;
  std::string GameVersion() const override { return kFakeGameVersion; }
};

}  // namespace test_support
