#pragma once
// A card over the whole view, instead of the game: a title and a line under it, centred, with a
// phone standing upright above them. A phone held sideways shows it, asking to be turned: the
// portrait view would be a strip too small to read. Its size follows the view's shorter side.
#include <string>

#include "platform/render/detail/raster_text.h"

namespace platform {

class Painter;

class CoverCard {
 public:
  // An empty title shows nothing.
  void set_text(std::string title, std::string note) {
    title_ = std::move(title);
    note_ = std::move(note);
  }
  bool shown() const { return !title_.empty(); }

  void Draw(Painter& painter);

 private:
  std::string title_, note_;
  RasterText title_raster_, note_raster_;
};

}  // namespace platform
