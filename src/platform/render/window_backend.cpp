#include "platform/render/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/render/letterbox.h"
#include "platform/render/window_manager.h"

namespace platform {
namespace {

constexpr float kShareOfDesktopHeight = 0.85f;
constexpr int kFallbackWindowHeight = 800;

bool HasDisplay() {
  // SDL_VIDEODRIVER lets a developer pick a driver that needs no display variable.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

SDL_Point DefaultWindowSize() {
  SDL_Rect usable;
  int height = kFallbackWindowHeight;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    height = static_cast<int>(usable.h * kShareOfDesktopHeight);
  return {height * kViewAspectWidth / kViewAspectHeight, height};
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title, SDL_Point size) {
  if (!HasDisplay()) {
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
  backend->renderer_ =
      SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!backend->renderer_) {
    LogDebug(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!backend->renderer_) {
    LogNotice(std::string("cannot draw into the game window, running without one: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  backend->RefreshView();
  SDL_AddEventWatch(&WindowBackend::WatchEvents, backend.get());
  return backend;
}

WindowBackend::~WindowBackend() {
  if (renderer_) SDL_DelEventWatch(&WindowBackend::WatchEvents, this);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowBackend::WatchEvents(void* self, SDL_Event* event) {
  auto& backend = *static_cast<WindowBackend*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(backend.window_) &&
      (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_RESIZED))
    backend.RefreshView();
  return 0;
}

void WindowBackend::RefreshView() {
  if (SDL_GetRendererOutputSize(renderer_, &drawable_.x, &drawable_.y) != 0) drawable_ = {0, 0};
  view_ = LetterboxView(drawable_);
}

void WindowBackend::Present() {
  if (!capture_path_.empty()) Capture();
  SDL_RenderPresent(renderer_);
}

void WindowBackend::Capture() {
  const std::string path = std::move(capture_path_);
  capture_path_.clear();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_RGBA32);
  const bool read = shot && SDL_RenderReadPixels(renderer_, &view_, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!read || IMG_SavePNG(shot, path.c_str()) != 0) LogNotice("cannot write " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
}

ScreenMapping WindowBackend::screen_mapping() const {
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  const float density_x = window_w > 0 ? static_cast<float>(drawable_.x) / window_w : 1;
  const float density_y = window_h > 0 ? static_cast<float>(drawable_.y) / window_h : 1;
  return {.view_origin = {view_.x / density_x, view_.y / density_y},
          .view_size = {view_.w / density_x, view_.h / density_y},
          .window_size = {static_cast<float>(window_w), static_cast<float>(window_h)},
          .screen_size = {static_cast<float>(view_.w), static_cast<float>(view_.h)}};
}

void WindowBackend::BeginFrame() {
  SDL_Point size{0, 0};
  if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0 || size.x != drawable_.x || size.y != drawable_.y)
    RefreshView();
}

void WindowBackend::SetFullscreen(bool fullscreen) {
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
  RefreshView();
}

bool WindowBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace platform
