// The line the player types on the desktop: SDL's text, whole characters up to the limit, no
// control characters, Backspace taking a whole character back, Enter done, and the app's own keys
// (Escape, the function keys) left to the app.
#include "platform/input/text_entry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

SDL_Event Typed(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event Key(SDL_Scancode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = key;
  return event;
}

TEST(TextEntry, TakesWholeCharactersUpToItsLimitAndNoControlCharacters) {
  platform::TextEntry entry;
  EXPECT_FALSE(entry.TakeSdlEvent(Typed("x"))) << "closed, it takes nothing";
  entry.Open("Zo\xc3\xab", 6);
  for (const char* typed : {" \t<b>", "\x7f\n", "\xe2\x82\xac\xe2\x82\xac"})
    EXPECT_TRUE(entry.TakeSdlEvent(Typed(typed)));
  EXPECT_EQ(entry.text(), "Zo\xc3\xab <b")
      << "six characters, the tab and DEL left out, the euros past the limit";
  EXPECT_TRUE(entry.TakeSdlEvent(Key(SDL_SCANCODE_BACKSPACE)));
  EXPECT_TRUE(entry.TakeSdlEvent(Key(SDL_SCANCODE_BACKSPACE)));
  EXPECT_TRUE(entry.TakeSdlEvent(Key(SDL_SCANCODE_BACKSPACE)));
  EXPECT_EQ(entry.text(), "Zo\xc3\xab");
  EXPECT_TRUE(entry.TakeSdlEvent(Key(SDL_SCANCODE_BACKSPACE)));
  EXPECT_EQ(entry.text(), "Zo") << "a two-byte character goes whole";
  EXPECT_FALSE(entry.entered());
  EXPECT_TRUE(entry.TakeSdlEvent(Key(SDL_SCANCODE_RETURN)));
  EXPECT_TRUE(entry.entered());
}

TEST(TextEntry, LeavesTheAppsOwnKeysToTheApp) {
  platform::TextEntry entry;
  entry.Open("", 16);
  EXPECT_FALSE(entry.TakeSdlEvent(Key(SDL_SCANCODE_ESCAPE)));
  EXPECT_FALSE(entry.TakeSdlEvent(Key(SDL_SCANCODE_AC_BACK)));
  EXPECT_FALSE(entry.TakeSdlEvent(Key(SDL_SCANCODE_F11)));
  EXPECT_TRUE(entry.TakeSdlEvent(Key(SDL_SCANCODE_SPACE))) << "space types, it does not drift";
  entry.Close();
  EXPECT_FALSE(entry.TakeSdlEvent(Key(SDL_SCANCODE_SPACE)));
}

}  // namespace
