// When the desktop loop starts its next frame and when it shows it, on a clock the test drives.
#include "platform/loop/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using platform::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Frames drawn as the desktop loop draws them, on a clock of its own: each starts when the pacer
// says (or at once when that time has passed; `late` after it when the loop wakes late), takes
// `work(i)` to get ready, and is shown at its time or when ready, whichever comes later.
class Loop {
 public:
  explicit Loop(FramePacer& pacer) : pacer_(pacer) {}
  // The times the next `count` frames were shown.
  std::vector<Clock::time_point> Run(int count, const std::function<Clock::duration(int)>& work,
                                     const std::function<Clock::duration(int)>& late = {}) {
    std::vector<Clock::time_point> shown;
    for (int i = 0; i < count; ++i) {
      const Clock::time_point due = pacer_.Next(now_, ready_);
      const Clock::time_point start = std::max(now_, due) + (late ? late(i) : Clock::duration{});
      ready_ = start + work(i);
      now_ = std::max(*ready_, pacer_.show_at().value_or(*ready_));
      shown.push_back(now_);
    }
    return shown;
  }

 private:
  FramePacer& pacer_;
  Clock::time_point now_{};
  std::optional<Clock::time_point> ready_;
};

std::vector<Clock::time_point> Shown(FramePacer& pacer, int count,
                                     const std::function<Clock::duration(int)>& work,
                                     const std::function<Clock::duration(int)>& late = {}) {
  return Loop(pacer).Run(count, work, late);
}

double MeanIntervalMs(const std::vector<Clock::time_point>& shown) {
  return Ms(shown.back() - shown.front()) / static_cast<double>(shown.size() - 1);
}

TEST(FramePacer, KeepsTheDisplaysRateWithoutVsyncAndTheCapBelowIt) {
  struct Case {
    int refresh, cap;
    double interval_ms;
  } cases[] = {
      {60, 0, 1000.0 / 60},  {144, 0, 1000.0 / 144}, {0, 0, 1000.0 / 60},      // a display that does not say
      {60, 30, 1000.0 / 30}, {120, 90, 1000.0 / 90}, {60, 240, 1000.0 / 60}};  // a cap above the rate
  for (const Case& c : cases) {
    FramePacer pacer(c.refresh, c.cap, false);
    const std::vector<Clock::time_point> shown = Shown(pacer, 200, [](int) { return milliseconds(3); });
    EXPECT_NEAR(MeanIntervalMs({shown.begin() + 1, shown.end()}), c.interval_ms, 0.01)
        << c.refresh << " Hz, cap " << c.cap;
  }
}

// Frames that take anything from 1 to 7 ms to draw: each starts early enough to be shown on the
// display's rhythm, a period after the one before (give or take what a frame slower than any
// lately takes over the lead).
TEST(FramePacer, FramesAreShownOnTheRhythmHoweverLongTheyTakeToDraw) {
  FramePacer pacer(60, 0, false);
  const auto work = [](int i) { return microseconds(1000 + (i * 2654435761u) % 6000); };
  const std::vector<Clock::time_point> shown = Shown(pacer, 400, work);
  double off_rhythm = 0;
  for (std::size_t i = 100; i < shown.size(); ++i)
    off_rhythm = std::max(off_rhythm, std::abs(Ms(shown[i] - shown[i - 1] - pacer.period())));
  EXPECT_LT(off_rhythm, 1.0);
  EXPECT_NEAR(MeanIntervalMs({shown.begin() + 100, shown.end()}), 1000.0 / 60, 0.01);
  EXPECT_LE(pacer.lead(), milliseconds(7)) << "no earlier than the slowest frame needs";
}

// The lead follows a slow frame at once and falls back slowly, never past half a period.
TEST(FramePacer, TheLeadRisesWithASlowFrameAndFallsBackSlowly) {
  FramePacer pacer(60, 0, false);
  Loop loop(pacer);
  const auto quick = [](int) { return milliseconds(2); };
  loop.Run(60, quick);
  EXPECT_NEAR(Ms(pacer.lead()), 2, 0.01);
  loop.Run(1, [](int) { return milliseconds(30); });
  loop.Run(1, quick);
  EXPECT_EQ(pacer.lead(), pacer.period() / 2);
  loop.Run(30, quick);
  EXPECT_GT(pacer.lead(), milliseconds(5)) << "still ready for another slow one";
  loop.Run(150, quick);
  EXPECT_LT(pacer.lead(), milliseconds(3));
}

// A busy machine: one wake-up in five comes 5 ms late. The late frames are shown on time all the
// same, and no frame is shown more than a quarter of a period off the rhythm.
TEST(FramePacer, WakingLateStillShowsFramesOnTheRhythm) {
  FramePacer pacer(60, 0, false);
  const std::vector<Clock::time_point> shown = Shown(
      pacer, 300, [](int) { return milliseconds(3); },
      [](int i) { return i % 5 == 4 ? milliseconds(5) : Clock::duration{}; });
  int late = 0;
  for (std::size_t i = 60; i < shown.size(); ++i)
    late += shown[i] - shown[i - 1] > pacer.period() * 5 / 4 ? 1 : 0;
  EXPECT_EQ(late, 0);
  EXPECT_NEAR(MeanIntervalMs({shown.begin() + 60, shown.end()}), 1000.0 / 60, 0.05);
}

// A frame shown long after its time (the window was dragged): the next one is shown at the next
// time of the rhythm, not at once, and starts at once if it cannot start ahead.
TEST(FramePacer, AFrameShownLongAfterItsTimeIsFollowedByTheRhythmsNextTime) {
  FramePacer pacer(60, 0, false);
  const std::vector<Clock::time_point> before = Shown(pacer, 30, [](int) { return milliseconds(2); });
  const Clock::time_point stalled = before.back() + 3 * pacer.period() + milliseconds(4);
  const Clock::time_point start = pacer.Next(stalled, stalled);
  ASSERT_TRUE(pacer.show_at());
  EXPECT_EQ(start, std::max(stalled, *pacer.show_at() - pacer.lead()));
  EXPECT_GT(*pacer.show_at(), stalled);
  EXPECT_LE(*pacer.show_at(), stalled + pacer.period());
  EXPECT_EQ((*pacer.show_at() - before.back()) % pacer.period(), Clock::duration{}) << "on the same rhythm";
}

TEST(FramePacer, TrustsVsyncOnlyWhilePresentingWaits) {
  // Presenting waits for the refresh: the pacer never adds a wait of its own.
  FramePacer waiting(60, 0, true);
  Clock::time_point now{};
  for (int i = 0; i < 100; ++i) {
    now += microseconds(16667);
    EXPECT_EQ(waiting.Next(now), now);
    EXPECT_FALSE(waiting.show_at());
  }
  EXPECT_FALSE(waiting.timed());
  // A driver that offers vsync and ignores it: after a short look the timer takes over.
  FramePacer ignored(60, 0, true);
  const std::vector<Clock::time_point> shown = Shown(ignored, 300, [](int) { return milliseconds(2); });
  EXPECT_TRUE(ignored.timed());
  EXPECT_NEAR(MeanIntervalMs({shown.begin() + 100, shown.end()}), 1000.0 / 60, 0.01);
  // A cap below the refresh always needs the timer.
  EXPECT_TRUE(FramePacer(60, 30, true).timed());
}

}  // namespace
