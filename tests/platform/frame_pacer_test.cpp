// When the desktop loop starts its next frame, on a clock the test drives.
#include "platform/loop/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Frames that each take `work` to draw and present, started when the pacer says (or at once
// when that time has passed); the start times of `count` frames.
std::vector<Clock::time_point> Starts(FramePacer& pacer, int count, Clock::duration work) {
  std::vector<Clock::time_point> starts;
  Clock::time_point now{};
  for (int i = 0; i < count; ++i) {
    starts.push_back(now);
    now = std::max(now + work, pacer.Next(now + work));
  }
  return starts;
}

double MeanIntervalMs(const std::vector<Clock::time_point>& starts) {
  return std::chrono::duration<double, std::milli>(starts.back() - starts.front()).count() /
         (starts.size() - 1);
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
    // The first deadline counts from the end of the first frame, not its start.
    const std::vector<Clock::time_point> starts = Starts(pacer, 200, milliseconds(3));
    EXPECT_NEAR(MeanIntervalMs({starts.begin() + 1, starts.end()}), c.interval_ms, 0.01)
        << c.refresh << " Hz, cap " << c.cap;
  }
}

TEST(FramePacer, AFrameThatRunsOverDoesNotShiftTheOnesAfterIt) {
  FramePacer pacer(60, 0, false);
  Clock::time_point now{};
  const Clock::time_point first = pacer.Next(now + milliseconds(2));
  // A late wake-up: the deadline after it is still a period after the one before.
  const Clock::time_point second = pacer.Next(first + milliseconds(5));
  EXPECT_EQ(second - first, pacer.period());
  // A frame that took three periods starts the next one at once, and the count again from there.
  const Clock::time_point late = second + 3 * pacer.period();
  EXPECT_EQ(pacer.Next(late), late);
  EXPECT_EQ(pacer.Next(late + milliseconds(1)), late + pacer.period());
}

TEST(FramePacer, TrustsVsyncOnlyWhilePresentingWaits) {
  // Presenting waits for the refresh: the pacer never adds a wait of its own.
  FramePacer waiting(60, 0, true);
  Clock::time_point now{};
  for (int i = 0; i < 100; ++i) {
    now += microseconds(16667);
    EXPECT_EQ(waiting.Next(now), now);
  }
  EXPECT_FALSE(waiting.timed());
  // A driver that offers vsync and ignores it: after a short look the timer takes over.
  FramePacer ignored(60, 0, true);
  const std::vector<Clock::time_point> starts = Starts(ignored, 300, milliseconds(2));
  EXPECT_TRUE(ignored.timed());
  EXPECT_NEAR(MeanIntervalMs({starts.begin() + 100, starts.end()}), 1000.0 / 60, 0.01);
  // A cap below the refresh always needs the timer.
  EXPECT_TRUE(FramePacer(60, 30, true).timed());
}

}  // namespace
