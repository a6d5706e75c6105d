#include "app/human_like_hands.h"

#include <algorithm>

namespace drift_app {

platform::PointerSample HumanLikeHands::Sample(long frame) {
  const platform::PointerSample decided = decides_.Sample(frame);
  if (decided.down != decided_.down) {
    // Never two changes in one frame, nor one overtaking another.
    last_due_ = std::max(frame_ + delays_.Range(kQuickest, kSlowest + 1), last_due_ + 1);
    due_.push_back({last_due_, decided});
  }
  decided_ = decided;
  while (!due_.empty() && due_.front().frame <= frame_) {
    shown_ = due_.front().sample;
    due_.pop_front();
  }
  ++frame_;
  return shown_;
}

}  // namespace drift_app
