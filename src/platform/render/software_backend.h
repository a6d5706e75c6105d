#pragma once
// Draws into an off-screen RGBA surface with SDL's software renderer: no display and no video
// start-up needed. The frame can be read back or written to a PNG.
#include <string>

#include "platform/render/render_backend.h"

struct SDL_Surface;

namespace platform {

class SoftwareBackend : public RenderBackend {
 public:
  explicit SoftwareBackend(int width = static_cast<int>(kHeadlessScreenSize.x),
                           int height = static_cast<int>(kHeadlessScreenSize.y));
  ~SoftwareBackend() override;
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Point output_size() const override;
  SDL_Rect view() const override;
  SDL_Surface* software_target() const override { return renderer_ ? surface_ : nullptr; }
  void Present() override;

  // The last presented frame (SDL_PIXELFORMAT_RGBA32), or null when the surface could not be made.
  const SDL_Surface* surface() const { return surface_; }
  // False, after a notice naming the file, when it cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
