/*
 * Leaves both session signals empty, so calling them does nothing.
 */
#include "platform/loop/session_signals.h"

namespace platform {

void SignalReady() {}
void SignalPaused(bool) {}

}  // namespace platform
