/*
 * Answers false for every request, so callers carry on without a motor.
 */
#include "platform/device/device_buzz.h"

namespace platform {

bool BuzzDevice(unsigned) {
  return false;
}

}  // namespace platform
