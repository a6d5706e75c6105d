#pragma once
// A label's rich text as a picture, drawn again only when the text or its look change, so a
// label that stays the same costs nothing per frame. The label's opacity is not part of the
// picture: it is applied when drawing, so fades do not redraw the text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/text/rich_text.h"

namespace platform {

class Sprite;
class TextFonts;

struct TextLook {
  float font_size = 1;           // in the label's units; size tags are in the same units
  float pixels_per_unit = 1;     // on-screen pixels per label unit, where the text is drawn crisp
  Color color = Color::White();  // its alpha is ignored
  TextAlign align = TextAlign::kCenter;
  float box_width = 0;  // above 0: lines align within this width, in label units
  bool bold = false;
};

class RasterText {
 public:
  // The picture (null when there is nothing to draw). Its pixels per unit are those of the
  // look, rounded so the font gets a whole pixel size.
  const std::shared_ptr<Sprite>& Update(TextFonts& fonts, std::string_view text, const TextLook& look,
                                        const std::vector<std::shared_ptr<Sprite>>& inline_sprites = {});

 private:
  bool Matches(std::string_view text, const TextLook& look,
               const std::vector<std::shared_ptr<Sprite>>& inline_sprites) const;

  bool drawn_ = false;
  std::string text_;
  TextLook look_;
  std::vector<std::shared_ptr<Sprite>> inline_sprites_;
  std::shared_ptr<Sprite> picture_;
};

}  // namespace platform
