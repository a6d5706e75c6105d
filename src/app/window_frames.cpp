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

WindowFrames::WindowFrames(const Options& options, const platform::WindowBackend& window,
                           platform::RenderWorld& render)
    : render_(render),
      log_(OpenLog(options.frame_log), &CloseLog),
      pacer_(window.refresh_rate(), options.fps.value_or(0), window.display_paces()),
      times_(log_.get()),
      overlay_(options.show_frame_times) {}

WindowFrames::Clock::time_point WindowFrames::Shown(Clock::time_point now) {
  times_.Shown(now);
  if (overlay_ && now - overlay_at_ >= kOverlayEvery) {
    render_.set_corner_note(times_.Summary());
    overlay_at_ = now;
  }
  return pacer_.Next(now);
}

void WindowFrames::Interrupted() {
  times_.Restart();
  pacer_.Restart();
}

void WindowFrames::ToggleOverlay() {
  overlay_ = !overlay_;
  overlay_at_ = {};
  render_.set_corner_note(overlay_ ? times_.Summary() : "");
}

}  // namespace drift_app
