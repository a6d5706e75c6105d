/*
 * Buzzes through the browser's navigator.vibrate, testing that it exists before the call, since
 * calling a missing function would throw.
 */
#include <emscripten.h>

#include "platform/device/detail/device_buzz.h"

namespace platform {

bool BuzzDevice(unsigned milliseconds) {
  return EM_ASM_INT(
             {
               return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function' &&
                              navigator.vibrate($0)
                          ? 1
                          : 0;
             },
             milliseconds) != 0;
}

}  // namespace platform
