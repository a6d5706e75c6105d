#pragma once
// The player's window: resizable, high-DPI aware, portrait 9:16 by default, drawn with a GPU
// renderer when there is one, and otherwise by our own rasterizer straight into the window's own
// pixels (X11's shared memory), in their format, so nothing is copied or converted before they
// are shown; a window whose pixels the rasterizer cannot draw in gets a frame of our own that is
// converted into it. The game view fills it, or sits between bars (letterbox.h).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/render_backend.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class WindowBackend : public RenderBackend {
 public:
  // Starts SDL video and opens the window. Null, after a one-line notice, when there is no
  // display or no window can be made, so the caller can go on headless.
  // `size` in pixels; zero picks portrait 9:16 at most of the desktop's height. `icon` names the
  // window's icon, a PNG file (window_icon.h).
  static std::unique_ptr<WindowBackend> Open(const std::string& title, SDL_Point size = {0, 0},
                                             const std::filesystem::path& icon = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Point output_size() const override { return drawable_; }
  SDL_Rect view() const override { return view_; }
  SDL_Surface* software_target() const override { return renderer_ ? frame_ : nullptr; }
  unsigned renderer_generation() const override { return renderer_generation_; }
  // Picks up a drawable size that changed since the last frame, however it changed.
  void BeginFrame() override;
  void Present() override;
  // High-DPI windows have more drawable pixels than window points.
  ScreenMapping screen_mapping() const override;

  SDL_Window* window() const { return window_; }
  // The window is held sideways and too short for the game (letterbox.h): the view is the whole
  // window, for a card asking to turn it.
  bool sideways() const { return sideways_; }
  // Without a window manager to fill the screen, says so and stays in the window.
  void SetFullscreen(bool fullscreen);
  // Writes the game view of the next presented frame to a PNG file.
  void CaptureNextFrame(std::string path) { capture_path_ = std::move(path); }
  // Whether a capture could not be written (a notice said why).
  bool capture_failed() const { return capture_failed_; }
  bool fullscreen() const;
  // Presenting waits for the display's next refresh (vsync), which then paces the frames.
  bool display_paces() const;
  // The display's refresh rate in Hz, 0 when it does not say.
  int refresh_rate() const;

 private:
  WindowBackend() = default;
  // Event watch: sees resizes whoever polls the events.
  static int WatchEvents(void* self, SDL_Event* event);
  void RefreshView();
  SDL_Point DrawableNow() const;
  // A software renderer on the window's pixels of the drawable's size (or on a frame of our own).
  void MakeFrame();
  // Shows the frame the rasterizer drew; false when it could not be shown.
  bool ShowFrame();

  void Capture();

  bool video_started_ = false;
  std::string capture_path_;
  bool capture_failed_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool own_frame_ = false;  // frames are drawn by our own rasterizer
  // What the rasterizer draws on: the window's own pixels, or a frame of ours (RGBA32, the
  // drawable's size) converted into them.
  SDL_Surface* frame_ = nullptr;
  bool frame_is_window_ = false;
  bool show_failed_ = false;
  unsigned renderer_generation_ = 0;
  SDL_Point drawable_{0, 0};
  SDL_Rect view_{0, 0, 0, 0};
  bool sideways_ = false;
  SDL_Point windowed_size_{0, 0};  // in window points, taken back when full screen ends
};

}  // namespace platform
