#pragma once
// The two faces every label uses, regular and bold, each opened lazily at the sizes asked for.
#include <filesystem>
#include <string>

#include "platform/text/font_cache.h"

namespace platform {

struct FontFiles {
  std::string regular;
  std::string bold;

  // DejaVuSans.ttf and DejaVuSans-Bold.ttf in a folder.
  static FontFiles InFolder(const std::filesystem::path& folder);

  // Whether both files open as fonts; a game without them would show no text at all, so it does
  // not start: false, with `error` naming the file and what is wrong.
  bool Usable(std::string& error) const;
};

// The faces the game's text is drawn in: Debian's DejaVu fonts (fonts-dejavu-core) on the desktop;
// in the browser, the subsets of them the build packs with the assets (in `assets`/fonts).
FontFiles GameFonts(const std::filesystem::path& assets);

class TextFonts {
 public:
  explicit TextFonts(const FontFiles& files) : regular_(files.regular), bold_(files.bold) {}

  FontCache& Get(bool bold) { return bold ? bold_ : regular_; }

 private:
  FontCache regular_;
  FontCache bold_;
};

}  // namespace platform
