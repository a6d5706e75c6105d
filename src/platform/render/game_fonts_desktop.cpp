#include <cstdlib>

#include "platform/render/detail/text_fonts.h"

namespace platform {

// Where Debian's fonts-dejavu-core puts them, for the game in the build tree and installed alike;
// DRIFT_FONTS=FOLDER names another folder holding the two files (a system that keeps them
// elsewhere, or a test's damaged copies).
FontFiles GameFonts(const std::filesystem::path&) {
  const char* folder = std::getenv("DRIFT_FONTS");
  return FontFiles::InFolder(folder && *folder ? folder : "/usr/share/fonts/truetype/dejavu");
}

}  // namespace platform
