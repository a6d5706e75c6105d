#include <cstdlib>

#include "platform/render/detail/display_present.h"

namespace platform {

bool DisplayPresent() {
  // SDL_VIDEODRIVER lets a developer pick a driver that needs no display variable.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

}  // namespace platform
