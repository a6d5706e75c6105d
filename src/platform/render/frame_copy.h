#pragma once
// Copies a finished RGBA32 frame over the window's pixels. Where the window keeps its pixels
// as 32-bit words with red and blue the other way round (X11's XRGB8888 and ARGB8888), one
// byte swap per pixel does it, several pixels at a time, far quicker than SDL's general blit
// between formats; any other pair of formats or sizes goes through SDL_BlitSurface.
struct SDL_Surface;

namespace platform {

// False when the copy failed (SDL_GetError says why).
bool CopyFrame(SDL_Surface* frame, SDL_Surface* window);

}  // namespace platform
