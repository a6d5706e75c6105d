/*
 * Passes the time of each presented frame to times_, which also gets the log file, and shows its
 * summary as a corner note, refreshed at most every 500 ms. A log that cannot be opened leaves a
 * null file and a notice, and the game goes on.
 */
#include "app/window_frames.h"

#include "app/options.h"
#include "platform/core/log.h"
#include "platform/render/render_world.h"
#include "platform/render/window_backend.h"

namespace drift_app {
namespace {

std::FILE* OpenLog(const std::string& path) {
  if (path.empty()) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) platform::LogNotice("cannot write the frame log " + path + "; the game plays on without it");
  return file;
}

int CloseLog(std::FILE* file) {
  return file ? std::fclose(file) : 0;
}

}  // namespace

// times_ takes the raw file pointer, so log_ must stay declared before it: members are built in
// that order and destroyed in reverse.
WindowFrames::WindowFrames(const Options& options, platform::RenderWorld& render)
    : render_(render),
      log_(OpenLog(options.frame_log), &CloseLog),
      times_(log_.get()),
      overlay_(options.show_frame_times) {}

platform::FramePacing WindowFrames::Pacing(const Options& options, const platform::WindowBackend& window) {
  return {.refresh_rate = window.refresh_rate(),
          .cap = options.fps.value_or(0),
          .display_waits = window.display_paces()};
}

void WindowFrames::Shown(Clock::time_point now) {
  times_.Shown(now);
  if (overlay_ && now - overlay_at_ >= kOverlayEvery) {
    render_.set_corner_note(times_.Summary());
    overlay_at_ = now;
  }
}

void WindowFrames::Interrupted() {
  times_.Restart();
}

void WindowFrames::ToggleOverlay() {
  overlay_ = !overlay_;
  // Back to the clock's zero, so the next refresh doesn't wait out the interval since the last
  // one.
  overlay_at_ = {};
  render_.set_corner_note(overlay_ ? times_.Summary() : "");
}

}  // namespace drift_app
