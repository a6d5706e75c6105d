#pragma once
// Keys the app answers itself, never the finger's nor a typed line's: back, and the function keys
// (fullscreen and the like).
#include <SDL_scancode.h>

namespace platform {

inline bool IsAppKey(SDL_Scancode key) {
  return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK ||
         (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12);
}

}  // namespace platform
