#pragma once
// Whether anything on the desktop can make a window fill the screen. On X11 that is the window
// manager's job: with none running (a bare X server, a kiosk), asking for full screen only
// changes what SDL believes the window's size to be, while the window stays as it was.
struct SDL_Window;

namespace platform {

bool CanFillScreen(SDL_Window* window);

}  // namespace platform
