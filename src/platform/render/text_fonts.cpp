#include "platform/render/text_fonts.h"

namespace platform {

FontFiles FontFiles::InFolder(const std::filesystem::path& folder) {
  return {(folder / "DejaVuSans.ttf").string(), (folder / "DejaVuSans-Bold.ttf").string()};
}

}  // namespace platform
