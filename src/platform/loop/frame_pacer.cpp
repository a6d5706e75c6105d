#include "platform/loop/frame_pacer.h"

namespace platform {
namespace {

using Clock = FramePacer::Clock;

Clock::duration PeriodOf(int rate) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

}  // namespace

FramePacer::FramePacer(int refresh_rate, int cap, bool display_waits)
    : refresh_period_(PeriodOf(refresh_rate > 0 ? refresh_rate : kFallbackRefreshRate)),
      period_(cap > 0 && PeriodOf(cap) > refresh_period_ ? PeriodOf(cap) : refresh_period_),
      // A cap below the refresh rate needs the timer, vsync or not.
      timed_(!display_waits || period_ > refresh_period_) {}

Clock::time_point FramePacer::Next(Clock::time_point presented) {
  if (!timed_) {
    // Frames that come much faster than the refresh mean presenting does not wait after all.
    if (!first_judged_) first_judged_ = presented;
    if (++judged_ == kFramesToTrustVsync &&
        presented - *first_judged_ < (kFramesToTrustVsync - 1) * refresh_period_ * 3 / 4)
      timed_ = true;
    if (!timed_) return presented;
  }
  // Deadlines follow one another a period apart, so a late wake-up does not shift every later
  // frame; a frame that ran more than a period over starts the count again.
  next_ = next_ ? *next_ + period_ : presented + period_;
  if (*next_ < presented) next_ = presented;
  return *next_;
}

}  // namespace platform
