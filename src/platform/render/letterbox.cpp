/*
 * Chooses the centred part of an output to draw in: GameView compares its shape with a widest and
 * a tallest limit, and LetterboxView fits the limit that was passed, or the whole output when
 * neither was.
 */
#include "platform/render/detail/letterbox.h"

#include <algorithm>

namespace platform {

SDL_Rect LetterboxView(SDL_Point output, int aspect_width, int aspect_height) {
  if (output.x <= 0 || output.y <= 0 || aspect_width <= 0 || aspect_height <= 0) return {0, 0, 0, 0};
  // Whichever side is relatively shorter decides the size; 64-bit keeps large outputs exact.
  const long long wide = static_cast<long long>(output.x) * aspect_height;
  const long long tall = static_cast<long long>(output.y) * aspect_width;
  int w = output.x, h = output.y;
  // For 1920 by 1080 at 9:16, 30720 exceeds 9720, so the height stays 1080, the width becomes 9720
  // / 16 = 607 and x is 656.
  if (wide > tall)
    w = std::max(1, static_cast<int>(tall / aspect_height));
  else
    h = std::max(1, static_cast<int>(wide / aspect_width));
  return {(output.x - w) / 2, (output.y - h) / 2, w, h};
}

SDL_Rect GameView(SDL_Point output) {
  const long long across = static_cast<long long>(output.x);
  const long long down = static_cast<long long>(output.y);
  if (across * kViewAspectHeight > down * kViewAspectWidth)
    return LetterboxView(output, kViewAspectWidth, kViewAspectHeight);
  // Cross-multiplied, so no rounding shifts the limit.
  if (across * kTallestViewAspectHeight < down * kViewAspectWidth)
    return LetterboxView(output, kViewAspectWidth, kTallestViewAspectHeight);
  return LetterboxView(output, output.x, output.y);
}

bool AsksToTurn(SDL_Point window_points) {
  return window_points.x > window_points.y && window_points.y > 0 && window_points.y < kShortestSidewaysView;
}

}  // namespace platform
