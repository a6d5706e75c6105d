#include "platform/render/text_fonts.h"

namespace platform {

// Where Debian's fonts-dejavu-core puts them, for the game in the build tree and installed alike.
FontFiles GameFonts(const std::filesystem::path&) {
  return FontFiles::InFolder("/usr/share/fonts/truetype/dejavu");
}

}  // namespace platform
