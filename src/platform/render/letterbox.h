#pragma once
// The largest rectangle of a fixed aspect ratio centred in an output, so the game view keeps
// its shape in any window and the rest shows bars instead of a stretched picture.
#include <SDL_rect.h>

namespace platform {

// The game's views are portrait 9:16.
inline constexpr int kViewAspectWidth = 9;
inline constexpr int kViewAspectHeight = 16;

SDL_Rect LetterboxView(SDL_Point output, int aspect_width = kViewAspectWidth,
                       int aspect_height = kViewAspectHeight);

}  // namespace platform
