#pragma once
// Lays out canvas trees. Each canvas is centred on the screen and scaled by its scale
// factor; every rectangle below it is placed from its parent's rectangle (a node without
// one counts as an empty rectangle at its origin), so that its node's position is the
// screen pixel of its pivot. On the way it brings the controls' tints up to date and
// lists, in draw order, the images a press can land on.
#include <vector>

#include "platform/core/vec2.h"

namespace platform {

class Canvas;
class Image;
class Node;
class RectTransform;

class UiLayout {
 public:
  // Lays out the canvases, given in draw order, on a screen of that many pixels.
  void Run(const std::vector<Canvas*>& canvases, Vec2 screen);
  // The topmost image that takes presses under a screen point, or null. Valid until the
  // scene changes after Run.
  Image* HitTest(Vec2 point) const;
  // Calls `visit` with every image a press can land on, bottom first.
  template <class Visit>
  void ForEachHitImage(Visit&& visit) const {
    for (const HitArea& area : hit_areas_) visit(*area.image);
  }
  void Clear() { hit_areas_.clear(); }

  static float ScaleFactor(const Canvas& canvas, Vec2 screen);

 private:
  // A parent's rectangle in its own local units, relative to its pivot.
  struct Frame {
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
  };
  struct HitArea {
    Image* image;
    ScreenRect rect;
  };
  // Where a row or a column puts one child: the leading edge of its slot, in the parent's
  // units from the parent's left edge (a row) or from its top edge (a column).
  struct Slot {
    bool column;
    float start;
  };

  void LayOutCanvas(Canvas& canvas, Vec2 screen);
  // slot: the node's place in its parent's row or column, or null.
  void LayOutNode(Node& node, const Frame& parent, const Slot* slot, ScreenRect clip);
  void LayOutChildren(Node& node, const Frame& frame, ScreenRect clip);
  static void Place(RectTransform& rect, const Frame& parent, const Slot* slot);

  std::vector<HitArea> hit_areas_;
};

}  // namespace platform
