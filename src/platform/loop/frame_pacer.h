#pragma once
// When the desktop's loop starts its next frame, and when that frame is shown: on the display's
// refresh, or at a lower rate when the game caps it. Where presenting waits for the display
// (vsync) the display paces the frames by itself; where it does not, or turns out not to (a
// driver that offers vsync and ignores it), a timer keeps the display's rhythm. The game steps on
// its own clock whatever the frames do; this only decides when they are shown.
//
// The timer shows frames a period apart, on the display's rhythm, and starts each one ahead of
// its time by about as long as frames take to get ready: the high mark of recent frames, set at
// once by a slow frame and falling back slowly, so a machine that keeps the game waiting now
// and then still sees frames on time. A frame shown late does not move the rhythm: the next is
// shown at the next time the rhythm has for it, where a fixed schedule of starts would answer a
// late frame with a short one and a busy machine's scheduler is slowest to end a short sleep.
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

  // After a frame was shown at `shown`, having been ready to show at `ready`: when the next
  // frame should start. With the timer, show_at() then says when it is to be shown.
  Clock::time_point Next(Clock::time_point shown, std::optional<Clock::time_point> ready = {});
  // When the frame Next last started is to be shown; none where the display paces the frames.
  std::optional<Clock::time_point> show_at() const { return timed_ ? show_ : std::nullopt; }
  // The loop did not present for a while (paused, resting): the next frame starts afresh.
  void Restart() { show_.reset(); }

  Clock::duration period() const { return period_; }
  bool timed() const { return timed_; }
  // How long ahead of its time a frame is started.
  Clock::duration lead() const { return lead_; }

 private:
  void Learn(Clock::duration taken);

  Clock::duration refresh_period_;
  Clock::duration period_;
  bool timed_;  // the timer paces, rather than the display
  int judged_ = 0;
  std::optional<Clock::time_point> first_judged_;
  std::optional<Clock::time_point> show_;  // when the frame being drawn is to be shown
  Clock::time_point start_{};              // when it was to start
  Clock::duration lead_{};
};

}  // namespace platform
