#pragma once
// The desktop window's side of showing frames: when the next one starts (FramePacer), the
// frame-time overlay that F3 or --frame-times shows, and the --frame-log file.
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/frame_pacer.h"
#include "app/frame_times.h"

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

  WindowFrames(const Options& options, const platform::WindowBackend& window, platform::RenderWorld& render);

  // A frame was just presented: when the next one should start.
  Clock::time_point Shown(Clock::time_point now);
  // No frames for a while (paused, resting, a stall): the gap counts as no frame's time.
  void Interrupted();
  void ToggleOverlay();

 private:
  platform::RenderWorld& render_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> log_;
  FramePacer pacer_;
  FrameTimes times_;
  bool overlay_;
  Clock::time_point overlay_at_{};
};

}  // namespace drift_app
