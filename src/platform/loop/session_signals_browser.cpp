#include <cstdio>

#include "platform/loop/session_signals.h"

namespace platform {

// Standard output is the page's Module.print; a line reaches it when it ends.
void SignalReady() { std::puts("drift: ready"); }
void SignalPaused(bool paused) { std::puts(paused ? "drift: paused" : "drift: resumed"); }

}  // namespace platform
