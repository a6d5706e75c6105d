/*
 * Gives the desktop empty signals, so callers need no platform check.
 */
#include "platform/loop/session_signals.h"

namespace platform {

void SignalReady() {}
void SignalPaused(bool) {}
void SignalShown(const std::string&) {}

}  // namespace platform
