#include <emscripten.h>

#include <cstdio>

#include "platform/loop/session_signals.h"

namespace platform {

// Standard output is the page's Module.print; a line reaches it when it ends.
void SignalReady() {
  std::puts("drift: ready");
}

void SignalShown(const std::string& what) {
  std::printf("drift: shown %s\n", what.c_str());
}

// The Web Audio context of emscripten's OpenAL goes quiet with the run and back with it (a page
// that had its first gesture may resume sound at any time); audio_unlock_browser.js reads
// Module.driftPaused, so a gesture on a paused page leaves the sound off.
void SignalPaused(bool paused) {
  std::puts(paused ? "drift: paused" : "drift: resumed");
  EM_ASM(
      {
        Module['driftPaused'] = !!$0;
        var context = typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
        if (context) $0 ? context.suspend() : context.resume();
      },
      paused);
}

}  // namespace platform
