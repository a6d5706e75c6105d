// The desktop types through SDL's text input, which the system's input method feeds.
#include <SDL.h>

#include "platform/input/text_entry.h"

namespace platform {

void TextEntry::ShowKeyboard() {
  SDL_StartTextInput();
}

void TextEntry::HideKeyboard() {
  SDL_StopTextInput();
}

void TextEntry::Poll() {}

}  // namespace platform
