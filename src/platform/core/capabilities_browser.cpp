#include "platform/core/capabilities.h"

namespace platform {

// The page's canvas is always there, and a page is opened at its address.
bool PlatformOffers(Capability capability) {
  return capability == Capability::kShowsHeadlessRuns || capability == Capability::kOpensLinks;
}

}  // namespace platform
