#include "platform/core/capabilities.h"

namespace platform {

// The page's canvas is always there, the page's thread is the one the game runs on, and a page is
// opened at its address.
bool PlatformOffers(Capability capability) {
  return capability == Capability::kShowsHeadlessRuns || capability == Capability::kStartsInSteps ||
         capability == Capability::kOpensLinks;
}

}  // namespace platform
