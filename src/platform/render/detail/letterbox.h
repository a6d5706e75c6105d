#pragma once
// Where the game view sits in an output. The view is portrait, from 9:16 (its widest) to 9:21
// (its tallest): an output of a shape in that range is filled whole, a taller phone showing more
// of the road above and below; a wider or an even taller output gets the largest view of the
// nearest of those shapes, centred between bars, so the picture is never stretched.
#include <SDL_rect.h>

namespace platform {

inline constexpr int kViewAspectWidth = 9;
inline constexpr int kViewAspectHeight = 16;
inline constexpr int kTallestViewAspectHeight = 21;

// A window wider than tall and shorter than this many points (a phone held sideways) would show
// the portrait view as a strip too small to read: it asks to be turned upright instead.
inline constexpr int kShortestSidewaysView = 540;

// The largest rectangle of that aspect ratio centred in the output.
SDL_Rect LetterboxView(SDL_Point output, int aspect_width, int aspect_height);
// The game view in the output (empty for an empty output).
SDL_Rect GameView(SDL_Point output);
// Whether a window of this size in points asks to be turned upright.
bool AsksToTurn(SDL_Point window_points);

}  // namespace platform
