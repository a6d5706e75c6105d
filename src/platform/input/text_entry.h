#pragma once
// A short line the player types (a name for the board). On the desktop the keyboard types through
// SDL's text input (whatever the system's input method composes), Backspace takes the last
// character back and Enter is done; in the browser a text box the page shows over the canvas takes
// the typing, so a phone's own keyboard comes up (text_entry_browser.cpp, web/text_entry.js). While
// it is open keys type instead of holding the finger or stepping through the controls; Escape and
// the back gesture stay the app's, and the interface's buttons still take the finger.
#include <string>
#include <string_view>

union SDL_Event;

namespace platform {

class TextEntry {
 public:
  // Shows the keyboard with `text` to edit, at most `max_characters` long (in characters).
  void Open(std::string_view text, int max_characters);
  void Close();
  bool open() const { return open_; }
  // The line as it stands.
  const std::string& text() const { return text_; }
  // Enter was pressed (or the page's box was sent) since it opened.
  bool entered() const { return entered_; }
  // The page's box was given up (its own Escape); the desktop's Escape is the app's back key.
  bool cancelled() const { return cancelled_; }

  // The desktop's typing: true when the event was the entry's to take (text, and every key but the
  // app's own while it is open).
  bool TakeSdlEvent(const SDL_Event& event);
  // Takes in what the page's box holds; nothing on the desktop.
  void Poll();

 private:
  void Append(std::string_view typed);
  void ShowKeyboard();
  void HideKeyboard();

  bool open_ = false;
  bool entered_ = false;
  bool cancelled_ = false;
  int max_characters_ = 0;
  std::string text_;
};

}  // namespace platform
