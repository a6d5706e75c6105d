// The browser types into a text box the page shows over the canvas (web/text_entry.js): a phone's
// keyboard comes up for it, and the page keeps its keys from the game. Each frame the entry takes
// in what the box holds.
#include <emscripten.h>

#include <array>

#include "platform/input/text_entry.h"

namespace platform {
namespace {

// (The JavaScript is kept out of clang-format, which would split its arrows and its ===.)
// clang-format off
EM_JS(void, drift_text_entry_show, (const char* text, int max_characters), {
  if (window.driftTextEntry) window.driftTextEntry.open(UTF8ToString(text), max_characters);
});
EM_JS(void, drift_text_entry_hide, (), {
  if (window.driftTextEntry) window.driftTextEntry.close();
});
// Copies the box's text into `buffer`; 1 once it was sent, 2 once it was given up, else 0.
EM_JS(int, drift_text_entry_read, (char* buffer, int size), {
  const box = window.driftTextEntry;
  stringToUTF8(box ? box.text() : "", buffer, size);
  return box ? box.state() : 2;
});
// clang-format on

}  // namespace

void TextEntry::ShowKeyboard() {
  drift_text_entry_show(text_.c_str(), max_characters_);
}

void TextEntry::HideKeyboard() {
  drift_text_entry_hide();
}

void TextEntry::Poll() {
  if (!open_) return;
  // Room for the longest line the box lets through, four bytes a character.
  std::array<char, 256> typed{};
  const int state = drift_text_entry_read(typed.data(), static_cast<int>(typed.size()));
  text_.clear();
  Append(typed.data());
  entered_ = state == 1;
  cancelled_ = state == 2;
}

}  // namespace platform
