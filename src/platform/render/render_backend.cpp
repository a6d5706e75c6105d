/*
 * Builds the default pointer mapping from the backend's view and output size; taking window and
 * output pixels as equal lets one size serve for both the view and the screen.
 */
#include "platform/render/render_backend.h"

namespace platform {

ScreenMapping RenderBackend::screen_mapping() const {
  const SDL_Rect game_view = view();
  const SDL_Point output = output_size();
  const Vec2 size{static_cast<float>(game_view.w), static_cast<float>(game_view.h)};
  return {.view_origin = {static_cast<float>(game_view.x), static_cast<float>(game_view.y)},
          .view_size = size,
          .window_size = {static_cast<float>(output.x), static_cast<float>(output.y)},
          .screen_size = size};
}

}  // namespace platform
