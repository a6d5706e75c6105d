#include "platform/audio/detail/al_quiet_logs.h"

namespace platform {

// The browser's OpenAL (emscripten's, on Web Audio) prints nothing of its own.
void QuietOpenAlLogs() {}

}  // namespace platform
