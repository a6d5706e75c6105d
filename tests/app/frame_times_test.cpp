// The frame times the window's overlay shows, on a clock the test drives.
#include "app/frame_times.h"

#include <gtest/gtest.h>

namespace {

using Clock = drift_app::FrameTimes::Clock;
using std::chrono::milliseconds;

TEST(FrameTimes, CountsTheLastSecondAndItsSlowestFrame) {
  drift_app::FrameTimes times;
  Clock::time_point now{};
  for (int i = 0; i < 120; ++i) {
    now += i == 10 ? milliseconds(50) : milliseconds(10);
    times.Shown(now);
  }
  // The 50 ms frame is more than a second old; the last second held a hundred 10 ms frames.
  EXPECT_EQ(times.frames_in_last_second(), 100);
  EXPECT_DOUBLE_EQ(times.slowest_ms(), 10);
  // A pause is no frame's time.
  times.Restart();
  times.Shown(now + std::chrono::seconds(5));
  EXPECT_EQ(times.Summary(), "0 fps, slowest 0.0 ms");
}

}  // namespace
