#pragma once
// Seedable random source. Every draw of the game goes through one of these so that a
// seed reproduces a run exactly.
#include <cstdint>

namespace platform {

// SplitMix64's finaliser: every bit of the result depends on every bit of `x`. For deriving seeds
// from seeds, so that neighbouring inputs give unrelated sequences.
std::uint64_t MixBits(std::uint64_t x);

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Integer in [lo, hi); an empty range returns lo.
  int Range(int lo, int hi);
  // Float in [lo, hi], both ends included.
  float Range(float lo, float hi);
  std::uint32_t NextU32();

 private:
  std::uint64_t state_[2];
};

}  // namespace platform
