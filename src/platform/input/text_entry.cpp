/*
 * Edits one line of UTF-8 text from SDL events. Open resets the state and fills the line through
 * Append, the filter typed text also passes, so the limit holds for the starting text too.
 * TakeSdlEvent tells the caller whether the event was used up.
 */
#include "platform/input/text_entry.h"

#include <SDL.h>

#include "platform/input/detail/app_key.h"
#include "platform/text/display_name.h"

namespace platform {
namespace {

bool ContinuationByte(char c) {
  // Bytes after a character's first have 10 as their top bits: 0xA9 gives 0x80 here, while the
  // lead byte 0xC3 gives 0xC0.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void TextEntry::Open(std::string_view text, int max_characters) {
  open_ = true;
  entered_ = cancelled_ = false;
  max_characters_ = max_characters;
  text_.clear();
  Append(text);
  ShowKeyboard();
}

void TextEntry::Close() {
  if (!open_) return;
  open_ = false;
  HideKeyboard();
}

bool TextEntry::TakeSdlEvent(const SDL_Event& event) {
  if (!open_) return false;
  if (event.type == SDL_TEXTINPUT) {
    Append(event.text.text);
    return true;
  }
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  if (IsAppKey(key)) return false;
  if (event.type == SDL_KEYDOWN && key == SDL_SCANCODE_BACKSPACE && !text_.empty()) {
    while (!text_.empty() && ContinuationByte(text_.back())) text_.pop_back();
    // Takes the lead byte: for C3 A9 the loop above removed A9, and this removes C3.
    if (!text_.empty()) text_.pop_back();
  }
  if (event.type == SDL_KEYDOWN && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))
    entered_ = true;
  return true;
}

// Whole characters only, up to the limit; control characters are no part of a line.
void TextEntry::Append(std::string_view typed) {
  int count = CharacterCount(text_);
  for (std::size_t at = 0; at < typed.size();) {
    std::size_t next = at + 1;
    while (next < typed.size() && ContinuationByte(typed[next])) ++next;
    const auto lead = static_cast<unsigned char>(typed[at]);
    // A stray continuation byte at the start is skipped too, without counting towards the limit.
    if (lead >= 0x20 && lead != 0x7F && !ContinuationByte(typed[at])) {
      if (count >= max_characters_) return;
      text_.append(typed.substr(at, next - at));
      ++count;
    }
    at = next;
  }
}

}  // namespace platform
