#include "platform/core/capabilities.h"

namespace platform {

// The page's canvas is always there, and the page's thread is the one the game runs on.
bool PlatformOffers(Capability capability) {
  return capability == Capability::kShowsHeadlessRuns || capability == Capability::kStartsInSteps;
}

}  // namespace platform
