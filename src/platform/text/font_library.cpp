/*
 * Locks one process-wide mutex, held until the returned lock is released.
 */
#include "platform/text/font_library.h"

namespace platform {

std::unique_lock<std::mutex> LockFontLibrary() {
  static std::mutex library;
  return std::unique_lock<std::mutex>(library);
}

}  // namespace platform
