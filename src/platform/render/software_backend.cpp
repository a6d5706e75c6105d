/*
 * Draws frames into a surface in memory instead of a window, with SDL's software renderer working
 * straight on that surface. The view is the whole surface, so no bars are left. Present must run
 * before SavePng for the file to hold the finished frame.
 */
#include "platform/render/software_backend.h"

#include <SDL_render.h>

#include "platform/core/log.h"
#include "platform/render/detail/png_file.h"
#include "platform/resources/resource_name.h"

namespace platform {

SoftwareBackend::SoftwareBackend(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Catches a failure of either step; a surface made without its renderer is kept and still gives
  // the output size.
  if (!renderer_) {
    LogNotice("headless drawing is off, cannot make a " + std::to_string(width) + "x" +
              std::to_string(height) + " frame: " + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SoftwareBackend::~SoftwareBackend() {
  // The renderer goes first because it draws into the surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Point SoftwareBackend::output_size() const {
  // Without a surface the size is zero, and so is the view.
  return surface_ ? SDL_Point{surface_->w, surface_->h} : SDL_Point{0, 0};
}

SDL_Rect SoftwareBackend::view() const {
  const SDL_Point size = output_size();
  return {0, 0, size.x, size.y};
}

void SoftwareBackend::Present() {
  // Finishes the queued drawing so the surface holds the whole frame.
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool SoftwareBackend::SavePng(const std::string& path) const {
  if (!surface_) {
    LogNotice("cannot write the screenshot " + PrintableName(path) + ": there is no headless frame");
    return false;
  }
  std::string error;
  if (!WritePngFile(surface_, path, error)) {
    LogNotice("cannot write the screenshot " + PrintableName(path) + ": " + error);
    return false;
  }
  return true;
}

}  // namespace platform
