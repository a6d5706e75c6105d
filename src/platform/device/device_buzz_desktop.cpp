/*
 * Ignores the duration and reports that nothing buzzed.
 */
#include "platform/device/detail/device_buzz.h"

namespace platform {

bool BuzzDevice(unsigned) {
  return false;
}

}  // namespace platform
