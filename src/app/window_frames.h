#pragma once
// The times of the frames the window shows: the frame-time overlay that F3 or --frame-times
// shows, and the --frame-log file. When the next frame comes is the frame driver's business
// (platform/loop/frame_driver.h), told by Pacing.
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/frame_times.h"
#include "platform/loop/frame_driver.h"

namespace platform {
class RenderWorld;
class WindowBackend;
}  // namespace platform

namespace drift_app {

struct Options;

class WindowFrames {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kOverlayEvery{500};

  WindowFrames(const Options& options, platform::RenderWorld& render);

  // The window's display, and --fps as the cap.
  static platform::FramePacing Pacing(const Options& options, const platform::WindowBackend& window);

  // A frame was just presented.
  void Shown(Clock::time_point now);
  // No frames for a while (paused, resting, a stall): the gap counts as no frame's time.
  void Interrupted();
  void ToggleOverlay();

 private:
  platform::RenderWorld& render_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> log_;
  FrameTimes times_;
  bool overlay_;
  Clock::time_point overlay_at_{};
};

}  // namespace drift_app
