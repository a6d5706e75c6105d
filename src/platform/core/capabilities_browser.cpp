#include "platform/core/capabilities.h"

namespace platform {

// The page's canvas is always there, the page's thread is the one the game runs on, a page is
// opened at its address, and the page's host may serve the board.
bool PlatformOffers(Capability capability) {
  return capability == Capability::kShowsHeadlessRuns || capability == Capability::kStartsInSteps ||
         capability == Capability::kOpensLinks || capability == Capability::kServiceAtOwnOrigin;
}

}  // namespace platform
