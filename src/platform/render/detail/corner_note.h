#pragma once
// A line of text over a dark box in the game view's bottom-left corner, above everything else:
// the frame-time overlay, where the run shows nothing of its own. Its size follows the view's height, so it
// reads the same on a phone and a large window.
#include <string>

#include "platform/render/detail/raster_text.h"
#include "platform/render/drawn_boxes.h"

namespace platform {

class Painter;

class CornerNote {
 public:
  // Empty text shows nothing.
  void set_text(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }

  // `record`, when given, gets where the text was drawn.
  void Draw(Painter& painter, DrawnBoxes* record = nullptr);

 private:
  std::string text_;
  RasterText raster_;
};

}  // namespace platform
