#pragma once
// The times between frames shown in the window, for the frame-time overlay (frames in the last
// second and the slowest of them) and for a frame log a benchmark reads.
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

namespace drift_app {

class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  // With a log, every interval is written to it in milliseconds, one a line.
  explicit FrameTimes(std::FILE* log = nullptr) : log_(log) {}

  void Shown(Clock::time_point when);
  // The loop stopped showing frames for a while (paused, resting): that gap is no frame time.
  void Restart() { last_.reset(); }

  // Frames shown in the second before the last one, and the longest interval among them.
  int frames_in_last_second() const { return static_cast<int>(recent_.size()); }
  double slowest_ms() const;
  // "60 fps, slowest 17.2 ms"
  std::string Summary() const;

 private:
  struct Interval {
    Clock::time_point end;
    double ms;
  };
  std::FILE* log_;
  std::optional<Clock::time_point> last_;
  std::deque<Interval> recent_;
};

}  // namespace drift_app
