#include "platform/core/capabilities.h"

namespace platform {

// None: a headless run on the desktop has no window (tests, the demo without a display).
bool PlatformOffers(Capability) {
  return false;
}

}  // namespace platform
