#pragma once
// Draws the interface over the world: each canvas's tree in pre-order (later is on top),
// images as stretched sprites or plain and rounded rectangles, and text labels in their
// rectangles. Scroll views clip what is under them. Uses the rectangles of this frame's layout.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/vec2.h"
#include "platform/render/detail/raster_text.h"
#include "platform/render/drawn_boxes.h"

namespace platform {

class Canvas;
class Image;
class Node;
class Painter;
class UiText;

class InterfacePainter {
 public:
  // `focus`: the control the keyboard or a controller would press, framed over everything.
  void Draw(Painter& painter, const std::vector<Canvas*>& canvases, std::optional<ScreenRect> focus = {});
  // Forgets the text pictures of labels that are gone.
  void Sweep();
  // While on, each frame keeps where it drew every text and control (for a layout check).
  void RecordBoxes(bool on) { recording_ = on; }
  const DrawnBoxes& drawn_boxes() const { return drawn_; }
  // Where what is drawn over the interface records itself too, while recording; else null.
  DrawnBoxes* record() { return recording_ ? &drawn_ : nullptr; }

 private:
  struct TextEntry {
    std::weak_ptr<const bool> alive;  // tells a live label from a new one at a reused address
    RasterText raster;
    std::shared_ptr<const Sprite> inked;  // the picture whose glyphs `ink` was measured on
    ScreenRect ink;                       // what its glyphs cover, in shares of the picture (y up)
  };

  void DrawNode(Painter& painter, const Node& node, std::optional<ScreenRect> clip);
  void DrawImage(Painter& painter, const Image& image, ScreenRect rect, float scale,
                 std::optional<ScreenRect> clip);
  void DrawText(Painter& painter, const UiText& text, ScreenRect rect, float scale,
                std::optional<ScreenRect> clip);
  void Backdrop(Painter& painter, const UiText& text, ScreenRect ink, float scale);
  void Rectangle(Painter& painter, ScreenRect rect, float radius, Color color);
  void FocusFrame(Painter& painter, ScreenRect rect);
  // Keeps the part of `rect` a scroll view's `clip` leaves shown, if any.
  void Record(DrawnBox::Kind kind, const Node& node, ScreenRect rect, std::optional<ScreenRect> clip,
              const UiText* text = nullptr);

  std::unordered_map<const UiText*, TextEntry> texts_;
  bool recording_ = false;
  DrawnBoxes drawn_;
};

}  // namespace platform
