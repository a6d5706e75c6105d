#include "platform/render/detail/text_fonts.h"

namespace platform {

// The page has no system fonts to read: the build packs subsets of Debian's beside the assets.
FontFiles GameFonts(const std::filesystem::path& assets) {
  return FontFiles::InFolder(assets / "fonts");
}

}  // namespace platform
