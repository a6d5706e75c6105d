#include "platform/render/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/loop/show_time.h"
#include "platform/render/detail/display_present.h"
#include "platform/render/detail/letterbox.h"
#include "platform/render/detail/png_file.h"
#include "platform/render/detail/processor_renderer.h"
#include "platform/render/detail/raster/pixel_order.h"
#include "platform/render/detail/window_icon.h"
#include "platform/render/detail/window_manager.h"
#include "platform/resources/resource_name.h"

namespace platform {
namespace {

constexpr float kShareOfDesktopHeight = 0.85f;
constexpr int kFallbackWindowHeight = 800;

// A renderer the player asked for by name is kept, whatever it draws on.
bool RendererChosenByName() {
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  return driver && *driver && std::string_view(driver) != "software";
}

SDL_Point DefaultWindowSize() {
  SDL_Rect usable;
  int height = kFallbackWindowHeight;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    height = static_cast<int>(usable.h * kShareOfDesktopHeight);
  // Multiplying first keeps the integer ratio from dropping to zero: at 9:16, a usable height of
  // 1000 gives 850 high and 850 * 9 / 16 = 478 wide.
  return {height * kViewAspectWidth / kViewAspectHeight, height};
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title, SDL_Point size,
                                                   const std::filesystem::path& icon) {
  if (!DisplayPresent()) {
    LogNotice("no display (DISPLAY is not set), running without a window");
    return nullptr;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogNotice(std::string("no display, running without a window: ") + SDL_GetError());
    return nullptr;
  }
  backend->video_started_ = true;
  // The tap that brings the window back to the front also counts, so it resumes a paused run.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (size.x <= 0 || size.y <= 0) size = DefaultWindowSize();
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    LogNotice(std::string("cannot open the game window, running without one: ") + SDL_GetError());
    return nullptr;
  }
  SetWindowIconFromFile(backend->window_, icon);
  // The window's pixels are its own, not a texture of yet another renderer (on X11, shared memory).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Where the renderer would draw on the processor anyway, our own rasterizer draws the same
  // picture into a frame of our own for a fraction of the cost; a GPU keeps its renderer.
  const bool chosen = RendererChosenByName();
  if (chosen || HasGpuDevice())
    backend->renderer_ =
        SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!backend->renderer_ || (!chosen && DrawsOnTheProcessor(backend->renderer_))) {
    if (backend->renderer_) {
      SDL_DestroyRenderer(backend->renderer_);
      SDL_GL_UnloadLibrary();
    }
    backend->renderer_ = nullptr;
    backend->own_frame_ = true;
    LogDebug("no GPU renderer: the window shows frames of our own rasterizer");
  }
  backend->RefreshView();
  if (backend->own_frame_) backend->MakeFrame();
  if (!backend->renderer_) {
    LogNotice(std::string("cannot draw into the game window, running without one: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  SDL_AddEventWatch(&WindowBackend::WatchEvents, backend.get());
  return backend;
}

WindowBackend::~WindowBackend() {
  if (renderer_) SDL_DelEventWatch(&WindowBackend::WatchEvents, this);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_ && !frame_is_window_) SDL_FreeSurface(frame_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowBackend::WatchEvents(void* self, SDL_Event* event) {
  auto& backend = *static_cast<WindowBackend*>(self);
  // Only the sizes change here. The own frame waits for BeginFrame, because a resize can arrive
  // while the current one is still being drawn.
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(backend.window_) &&
      (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_RESIZED))
    backend.RefreshView();
  // SDL ignores what an event watch returns; the event stays in the queue either way.
  return 0;
}

SDL_Point WindowBackend::DrawableNow() const {
  SDL_Point size{0, 0};
  if (own_frame_)
    SDL_GetWindowSizeInPixels(window_, &size.x, &size.y);
  else if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0)
    size = {0, 0};
  return size;
}

void WindowBackend::RefreshView() {
  drawable_ = DrawableNow();
  SDL_Point points{0, 0};
  SDL_GetWindowSize(window_, &points.x, &points.y);
  // Held sideways, the whole window is the turn card's, and no game view is seen.
  sideways_ = AsksToTurn(points);
  view_ = sideways_ ? SDL_Rect{0, 0, drawable_.x, drawable_.y} : GameView(drawable_);
}

void WindowBackend::MakeFrame() {
  // The renderer goes first: asking for the window's pixels frees the ones it drew on.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_ && !frame_is_window_) SDL_FreeSurface(frame_);
  renderer_ = nullptr;
  ++renderer_generation_;
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  frame_is_window_ = window && raster::PixelOrderOf(window->format->format).has_value();
  frame_ = frame_is_window_
               ? window
               : SDL_CreateRGBSurfaceWithFormat(0, std::max(drawable_.x, 1), std::max(drawable_.y, 1), 32,
                                                SDL_PIXELFORMAT_RGBA32);
  if (frame_) renderer_ = SDL_CreateSoftwareRenderer(frame_);
  if (!renderer_) {
    if (!show_failed_) LogNotice(std::string("cannot make the window's frame: ") + SDL_GetError());
    show_failed_ = true;
    return;
  }
  // A frame of our own is converted over the window's pixels, not blended onto them.
  if (!frame_is_window_) SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool WindowBackend::ShowFrame() {
  if (frame_is_window_) {
    // Resized while the frame was drawn: the next one is drawn on the window's new pixels.
    if (frame_->w != drawable_.x || frame_->h != drawable_.y) return true;
    return SDL_UpdateWindowSurface(window_) == 0;
  }
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  return window && SDL_BlitSurface(frame_, nullptr, window, nullptr) == 0 &&
         SDL_UpdateWindowSurface(window_) == 0;
}

bool WindowBackend::display_paces() const {
  SDL_RendererInfo info;
  // Asking for vsync does not guarantee it, so the flag is read back; copying an own frame to the
  // window is not counted as waiting for the display.
  return !own_frame_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

int WindowBackend::refresh_rate() const {
  SDL_DisplayMode mode;
  return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

void WindowBackend::Present() {
  if (!capture_path_.empty()) Capture();
  ShowTime::WaitToShow();
  SDL_RenderPresent(renderer_);
  if (!own_frame_) return;
  if (!ShowFrame()) {
    if (!show_failed_) LogNotice(std::string("cannot show the frame in the window: ") + SDL_GetError());
    show_failed_ = true;
  }
}

void WindowBackend::Capture() {
  const std::string path = std::move(capture_path_);
  // A moved-from string may still hold text; clearing it makes each request good for one attempt,
  // even a failed one.
  capture_path_.clear();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_RGBA32);
  const bool read =
      shot && SDL_RenderReadPixels(renderer_, &view_, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  std::string error = read ? std::string() : SDL_GetError();
  if (read) WritePngFile(shot, path, error);
  if (!error.empty()) {
    capture_failed_ = true;
    LogNotice("cannot write the screenshot " + PrintableName(path) + ": " + error);
  }
  SDL_FreeSurface(shot);
}

ScreenMapping WindowBackend::screen_mapping() const {
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  // Drawable pixels per window point: 1000 pixels across 500 points give 2, so a view starting at
  // pixel 100 starts at point 50. Only screen_size below stays in pixels.
  const float density_x = window_w > 0 ? static_cast<float>(drawable_.x) / window_w : 1;
  const float density_y = window_h > 0 ? static_cast<float>(drawable_.y) / window_h : 1;
  return {.view_origin = {view_.x / density_x, view_.y / density_y},
          .view_size = {view_.w / density_x, view_.h / density_y},
          .window_size = {static_cast<float>(window_w), static_cast<float>(window_h)},
          .screen_size = {static_cast<float>(view_.w), static_cast<float>(view_.h)}};
}

void WindowBackend::BeginFrame() {
  const SDL_Point size = DrawableNow();
  // WatchEvents may have updated drawable_ already, so the frame's own size is tested separately
  // below instead of relying on a change found here.
  if (size.x != drawable_.x || size.y != drawable_.y) RefreshView();
  // A new frame is made between frames, so nothing is drawing with the renderer it replaces.
  if (own_frame_ &&
      (!frame_ || frame_->w != std::max(drawable_.x, 1) || frame_->h != std::max(drawable_.y, 1)))
    MakeFrame();
}

void WindowBackend::SetFullscreen(bool fullscreen) {
  // Besides saving work, this keeps a repeated request from storing the full-screen size as
  // windowed_size_.
  if (fullscreen == this->fullscreen()) return;
  if (fullscreen && !CanFillScreen(window_)) {
    LogNotice("full screen needs a window manager, and none is running: the game stays in its window");
    return;
  }
  if (fullscreen) SDL_GetWindowSize(window_, &windowed_size_.x, &windowed_size_.y);
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    LogNotice(std::string("cannot switch full screen: ") + SDL_GetError());
  else if (!fullscreen && windowed_size_.x > 0)
    // SDL would keep the screen's size until the window manager reports the window's own.
    SDL_SetWindowSize(window_, windowed_size_.x, windowed_size_.y);
  // Applies the new size now, without waiting for a resize event.
  RefreshView();
}

bool WindowBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace platform
