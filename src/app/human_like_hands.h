#pragma once
// A finger with a person's reaction times in front of another driver (the autoplayer): every press
// and release it decides comes a few frames later, each after its own delay, in the order decided.
// Runs played so take the road's moments as a person would, a little late and never twice alike:
// for checks that must tell a person's timing from a program's, and for codes that look played.
#include <cstdint>
#include <deque>

#include "platform/core/random.h"
#include "platform/input/pointer_sample.h"

namespace drift_app {

class HumanLikeHands : public platform::InputDriver {
 public:
  // A person reacts in about 130 to 250 ms: 8 to 15 frames... to what they see; to what they
  // expect (a drift point coming alongside) a little ahead of that. The delays are drawn from
  // [kQuickest, kSlowest] frames.
  static constexpr int kQuickest = 1;
  static constexpr int kSlowest = 6;

  HumanLikeHands(platform::InputDriver& decides, std::uint64_t seed) : decides_(decides), delays_(seed) {}
  platform::PointerSample Sample(long frame) override;

 private:
  struct Due {
    long frame;
    platform::PointerSample sample;
  };
  platform::InputDriver& decides_;
  platform::Random delays_;
  std::deque<Due> due_;
  platform::PointerSample decided_;
  platform::PointerSample shown_;
  long frame_ = 0;
  long last_due_ = -1;
};

}  // namespace drift_app
