#include "platform/core/random_streams.h"

namespace platform {
namespace {

// A stream's own seed: the family's seed and the stream's number mixed, so neighbouring seeds and
// neighbouring streams share nothing.
std::uint64_t StreamSeed(std::uint64_t seed, std::size_t index) {
  return MixBits(seed + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(index) + 1));
}

}  // namespace

void RandomStreams::Seed(std::uint64_t seed) {
  seed_ = seed;
  for (std::size_t i = 0; i < kStreams; ++i) Restart(i);
}

void RandomStreams::Restart(std::size_t stream) {
  streams_[stream % kStreams].Seed(StreamSeed(seed_, stream % kStreams));
}

}  // namespace platform
