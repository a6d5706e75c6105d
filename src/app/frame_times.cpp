/*
 * Shown turns the moments of frames into intervals and keeps those that ended less than a second
 * before the newest; the readers count or scan them.
 */
#include "app/frame_times.h"

#include <algorithm>
#include <cmath>

namespace drift_app {

void FrameTimes::Shown(Clock::time_point when) {
  // The first frame, also after Restart, has no predecessor and only sets last_.
  if (last_) {
    const double ms = std::chrono::duration<double, std::milli>(when - *last_).count();
    recent_.push_back({when, ms});
    if (log_) std::fprintf(log_, "%.3f\n", ms);
  }
  last_ = when;
  while (!recent_.empty() && when - recent_.front().end >= std::chrono::seconds(1)) recent_.pop_front();
}

double FrameTimes::slowest_ms() const {
  double slowest = 0;
  for (const Interval& i : recent_) slowest = std::max(slowest, i.ms);
  return slowest;
}

std::string FrameTimes::Summary() const {
  char text[64];
  std::snprintf(text, sizeof text, "%d fps, slowest %.1f ms", frames_in_last_second(), slowest_ms());
  return text;
}

}  // namespace drift_app
