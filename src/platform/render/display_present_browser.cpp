#include "platform/render/detail/display_present.h"

namespace platform {

// The page's canvas is the window.
bool DisplayPresent() {
  return true;
}

}  // namespace platform
