/*
 * Produces a repeatable sequence from one 64-bit seed: Seed fills both state words, and both Range
 * overloads draw through NextU32. The integer Range may draw several times, or not at all for an
 * empty range, so changing its bounds can shift later numbers.
 */
#include "platform/core/random.h"

namespace platform {
namespace {

// Advances the caller's x, so successive calls in Seed give different words.
std::uint64_t SplitMix(std::uint64_t& x) {
  return MixBits(x += 0x9E3779B97F4A7C15ULL);
}

}  // namespace

std::uint64_t MixBits(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void Random::Seed(std::uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

std::uint32_t Random::NextU32() {
  // xorshift128+
  std::uint64_t s1 = state_[0];
  const std::uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first because hi - lo can exceed an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (0x100000000ULL / span) * span;
  std::uint64_t r;
  // With a span of 10 the limit is 4294967290, so the six draws from there up are retried.
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
  // Dividing by the largest draw lets u reach exactly 1, and so hi.
  const double u = static_cast<double>(NextU32()) / 4294967295.0;
  float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
  // Guard the rounding at both ends so the value never leaves [lo, hi].
  if (lo <= hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
  }
  return v;
}

}  // namespace platform
