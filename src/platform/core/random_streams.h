#pragma once
// A family of independent random sources, all derived from one seed. Each part of a program that
// draws takes a stream of its own, so what one part draws (and when) never shifts another's
// numbers: the same seed gives every stream the same sequence whatever the others did.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/random.h"

namespace platform {

class RandomStreams {
 public:
  static constexpr std::size_t kStreams = 4;

  explicit RandomStreams(std::uint64_t seed = 1) { Seed(seed); }
  // Every stream starts again from the seed.
  void Seed(std::uint64_t seed);
  // One stream starts again from the seed, as it did after Seed.
  void Restart(std::size_t stream);
  std::uint64_t seed() const { return seed_; }
  // Stream `index` (taken modulo kStreams).
  Random& stream(std::size_t index) { return streams_[index % kStreams]; }

 private:
  std::uint64_t seed_ = 1;
  std::array<Random, kStreams> streams_;
};

}  // namespace platform
