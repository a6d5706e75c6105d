#pragma once
// A horizontal scroll view: dragging the pointer across it moves its content sideways.
// Its own node's rectangle is the viewport (presses and drawing of the content are
// clipped to it). The content hangs from the viewport's left edge by its own left edge
// (anchor x 0, pivot x 0), so its anchored x runs from 0 (left edges together) down to
// viewport width minus content width (right edges together), or stays 0 when it fits.
// Code may still move the content anywhere by setting its position.
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace platform {

class ScrollView : public Component {
 public:
  // The node that moves; it needs a RectTransform, whose width bounds the drag.
  Ref<Node> content;

  // Moves the content by a pointer movement in screen pixels, within the bounds.
  void Drag(float screen_dx);
  // Lowest anchored x the content can be dragged to.
  float min_content_x() const;
};

}  // namespace platform
