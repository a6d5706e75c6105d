#include "platform/core/capabilities.h"

namespace platform {

// The page's canvas is always there.
bool PlatformOffers(Capability capability) {
  switch (capability) {
    case Capability::kShowsHeadlessRuns:
      return true;
  }
  return false;
}

}  // namespace platform
