/*
 * Answers whether a window can be made to fill the screen, on X11 by looking for a window
 * manager's mark on the root window, and with yes where that question does not apply.
 */
#include "platform/render/detail/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DRIFT_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

bool CanFillScreen([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(DRIFT_X11)
  SDL_SysWMinfo info;
  // SDL fails the query unless the version is filled in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A window manager that follows the desktop conventions names its own window on the root.
  Display* display = info.info.x11.display;
  // True looks the name up without creating it, so None means no client has ever used it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* value = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &remaining, &value) == Success &&
                     count == 1;
  if (value) XFree(value);
  return named;
#else
  return true;
#endif
}

}  // namespace platform
