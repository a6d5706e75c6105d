#pragma once
// When the desktop's loop starts its next frame: on the display's refresh, or at a lower rate
// when the game caps it. Where presenting waits for the display (vsync) the display
// paces the frames by itself; where it does not, or turns out not to (a driver that offers
// vsync and ignores it), a timer keeps the display's rate. The game steps on its own clock
// whatever the frames do; this only decides when they are shown.
#include <chrono>
#include <optional>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Frames judged before deciding whether the display really waits.
  static constexpr int kFramesToTrustVsync = 30;
  static constexpr int kFallbackRefreshRate = 60;

  // `refresh_rate` in Hz, 0 when the display does not say; `cap`: at most this many frames a
  // second (0 for none); `display_waits`: presenting is meant to wait for the refresh.
  FramePacer(int refresh_rate, int cap, bool display_waits);

  // After a frame was presented at `presented`: when the next frame should start.
  Clock::time_point Next(Clock::time_point presented);
  // The loop did not present for a while (paused, resting): the next frame starts afresh.
  void Restart() { next_.reset(); }

  Clock::duration period() const { return period_; }
  bool timed() const { return timed_; }

 private:
  Clock::duration refresh_period_;
  Clock::duration period_;
  bool timed_;  // the timer paces, rather than the display
  int judged_ = 0;
  std::optional<Clock::time_point> first_judged_;
  std::optional<Clock::time_point> next_;
};

}  // namespace platform
