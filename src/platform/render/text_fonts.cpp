/*
 * Names the regular and bold font files in a folder and tests that both really open as fonts.
 */
#include "platform/render/detail/text_fonts.h"

#include <SDL_ttf.h>

#include "platform/text/font_library.h"

namespace platform {

FontFiles FontFiles::InFolder(const std::filesystem::path& folder) {
  return {(folder / "DejaVuSans.ttf").string(), (folder / "DejaVuSans-Bold.ttf").string()};
}

// The lock outlives TTF_Quit, so the whole trial runs under it. After a first failure the other
// file is not opened, which keeps the first error message.
bool FontFiles::Usable(std::string& error) const {
  const auto library = LockFontLibrary();
  if (TTF_Init() != 0) {
    error = std::string("the font library did not start: ") + TTF_GetError();
    return false;
  }
  bool usable = true;
  for (const std::string* file : {&regular, &bold}) {
    TTF_Font* font = usable ? TTF_OpenFont(file->c_str(), 16) : nullptr;
    if (usable && !font) {
      error = *file + ": cannot be used as a font (" + TTF_GetError() + ")";
      usable = false;
    }
    if (font) TTF_CloseFont(font);
  }
  TTF_Quit();
  return usable;
}

}  // namespace platform
