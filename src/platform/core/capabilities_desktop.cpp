#include "platform/core/capabilities.h"

namespace platform {

// A headless run on the desktop has no window: tests and the demo without a display.
bool PlatformOffers(Capability capability) {
  switch (capability) {
    case Capability::kShowsHeadlessRuns:
      return false;
  }
  return false;
}

}  // namespace platform
