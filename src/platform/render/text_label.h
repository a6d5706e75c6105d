#pragma once
// Rich text in the world (the track's score labels), centred on its node vertically and
// placed by its alignment horizontally; turned and scaled with the node. It is drawn crisp
// at whatever size it shows on screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/detail/raster_text.h"
#include "platform/render/detail/world_renderer.h"
#include "platform/scene/color_target.h"

namespace platform {

class Sprite;

class TextLabel : public WorldRenderer, public ColorTarget {
 public:
  std::string text;
  // Height of a line in world units; size tags count in world units too.
  float font_size = 1;
  Color tint = Color::White();
  // Left puts the text's left edge at the node, right its right edge.
  TextAlign align = TextAlign::kCenter;
  bool bold = false;
  // Pictures for <sprite=N> tags.
  std::vector<std::shared_ptr<Sprite>> inline_sprites;

  Color color() const override { return tint; }
  void set_color(Color c) override { tint = c; }

 private:
  void Draw(Painter& painter) override;

  RasterText raster_;
};

}  // namespace platform
