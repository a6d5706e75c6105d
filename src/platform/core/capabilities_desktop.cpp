#include "platform/core/capabilities.h"

namespace platform {

// A headless run on the desktop has no window (tests, the demo without a display), and the
// game starts in one go; its files may be links.
bool PlatformOffers(Capability capability) {
  return capability == Capability::kLinksInFiles;
}

}  // namespace platform
