#pragma once
// A backend that draws nothing, for fast headless runs; it only keeps a screen size.
#include "platform/render/render_backend.h"

namespace platform {

class NullBackend : public RenderBackend {
 public:
  explicit NullBackend(Vec2 screen_size = kHeadlessScreenSize)
      : size_{static_cast<int>(screen_size.x), static_cast<int>(screen_size.y)} {}

  SDL_Renderer* renderer() const override { return nullptr; }
  SDL_Point output_size() const override { return size_; }
  SDL_Rect view() const override { return {0, 0, size_.x, size_.y}; }

 private:
  SDL_Point size_;
};

}  // namespace platform
