#include "platform/loop/frame_pacer.h"

#include <algorithm>

namespace platform {
namespace {

using Clock = FramePacer::Clock;

// A quicker frame takes the lead this share of the way down to its own time, so after a slow
// frame the lead falls back over a second or so.
constexpr int kLeadFall = 64;

Clock::duration PeriodOf(int rate) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

}  // namespace

FramePacer::FramePacer(int refresh_rate, int cap, bool display_waits)
    : refresh_period_(PeriodOf(refresh_rate > 0 ? refresh_rate : kFallbackRefreshRate)),
      period_(cap > 0 && PeriodOf(cap) > refresh_period_ ? PeriodOf(cap) : refresh_period_),
      // A cap below the refresh rate needs the timer, vsync or not.
      timed_(!display_waits || period_ > refresh_period_) {}

void FramePacer::Learn(Clock::duration taken) {
  // A slower frame sets the lead at once; never more than half a period ahead, where the frame
  // would show what is that much older.
  lead_ = std::min(taken > lead_ ? taken : lead_ - (lead_ - taken) / kLeadFall, period_ / 2);
}

Clock::time_point FramePacer::Next(Clock::time_point shown, std::optional<Clock::time_point> ready) {
  if (!timed_) {
    // Frames that come much faster than the refresh mean presenting does not wait after all.
    if (!first_judged_) first_judged_ = shown;
    if (++judged_ == kFramesToTrustVsync &&
        shown - *first_judged_ < (kFramesToTrustVsync - 1) * refresh_period_ * 3 / 4)
      timed_ = true;
    if (!timed_) return shown;
  }
  // A turn that drew nothing has no time of its own to learn from.
  if (show_ && ready && *ready > start_) Learn(*ready - start_);
  // The display's rhythm: a period after the frame before was due, or, for a first frame or one
  // shown more than a period late, the first time of the rhythm still ahead. A frame that cannot
  // have its whole lead starts at once.
  show_ = show_ ? *show_ + period_ : shown + period_;
  while (*show_ <= shown) *show_ += period_;
  start_ = std::max(*show_ - lead_, shown);
  return start_;
}

}  // namespace platform
