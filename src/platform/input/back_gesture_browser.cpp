// Exported to the page's script:
//   drift_web_back()  the browser's back gesture (the page calls it on popstate): does what
//                     Escape does, closing an open panel or pausing and resuming the run.
#include <SDL.h>
#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void drift_web_back() {
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.state = SDL_PRESSED;
  back.key.keysym.sym = SDLK_AC_BACK;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&back);
}
