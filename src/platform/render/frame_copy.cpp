/*
 * Puts a finished frame into the window's surface, either by swapping red and blue directly or
 * through SDL's blit, as sizes and channel masks decide.
 */
#include "platform/render/frame_copy.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

bool HasMasks(const SDL_PixelFormat& format, Uint32 r, Uint32 g, Uint32 b) {
  return format.BytesPerPixel == 4 && format.Rmask == r && format.Gmask == g && format.Bmask == b;
}

// Red and blue trade places within each word; green and the top byte stay.
bool SwapsRedAndBlue(const SDL_Surface& from, const SDL_Surface& to) {
  // The swap copies the top byte as it is, so the window must either ignore alpha or keep it where
  // the frame does.
  return from.w == to.w && from.h == to.h && HasMasks(*from.format, 0xFF, 0xFF00, 0xFF0000) &&
         HasMasks(*to.format, 0xFF0000, 0xFF00, 0xFF) &&
         (to.format->Amask == 0 || to.format->Amask == from.format->Amask);
}

void SwapRedAndBlue(const std::uint32_t* from, std::uint32_t* to, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = from[i];
    // For example 0xFF112233 becomes 0xFF332211.
    to[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
}

}  // namespace

bool CopyFrame(SDL_Surface* frame, SDL_Surface* window) {
  if (!SwapsRedAndBlue(*frame, *window)) return SDL_BlitSurface(frame, nullptr, window, nullptr) == 0;
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return false;
  const auto* from = static_cast<const std::uint8_t*>(frame->pixels);
  // The pixel pointer is read only after locking, as it may not be valid before. Rows advance by
  // each surface's own pitch in bytes, which can exceed width times four.
  auto* to = static_cast<std::uint8_t*>(window->pixels);
  for (int y = 0; y < frame->h; ++y)
    SwapRedAndBlue(reinterpret_cast<const std::uint32_t*>(from + y * frame->pitch),
                   reinterpret_cast<std::uint32_t*>(to + y * window->pitch), frame->w);
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  return true;
}

}  // namespace platform
