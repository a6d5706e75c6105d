#include "platform/core/capabilities.h"

namespace platform {

// The page's canvas is always there.
bool PlatformOffers(Capability capability) {
  return capability == Capability::kShowsHeadlessRuns;
}

}  // namespace platform
