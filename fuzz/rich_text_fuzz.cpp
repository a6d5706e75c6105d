// Label markup from content files: parsed, then laid out with the game's font. Whatever the text,
// the result is well-formed: at least one line, every size finite and positive, every box sane.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_files.h"
#include "platform/text/font_cache.h"
#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckSize(const platform::RunSize& size) {
  Check(std::isfinite(size.value) && size.value > 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drift_fuzz::SilenceNotices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::FontCache fonts(DRIFT_SOURCE_ASSET_DIR "/fonts/DejaVuSans.ttf");
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  const platform::RichText text = platform::ParseRichText(markup);
  Check(!text.lines.empty());
  for (const platform::RichLine& line : text.lines) {
    CheckSize(line.end_size);
    for (const platform::RichRun& run : line.runs) {
      if (const auto* words = std::get_if<platform::TextRun>(&run)) CheckSize(words->size);
      if (const auto* sprite = std::get_if<platform::SpriteRun>(&run)) CheckSize(sprite->size);
    }
  }
  const platform::TextStyle style{.font_size = 24, .box_width = 300};
  const platform::TextLayout layout =
      platform::LayOutRichText(text, fonts, style, [](int) -> SDL_Surface* { return nullptr; });
  Check(layout.width >= 0 && layout.height >= 0);
  for (const platform::PlacedRun& placed : layout.runs) Check(placed.box.w >= 0 && placed.box.h >= 0);
  return 0;
}
