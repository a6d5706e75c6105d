/*
 * Turns pointer movement into a clamped change of the content's anchored x.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {

float ScrollView::min_content_x() const {
  const Node* moving = content.get();
  const auto* viewport = node().GetComponent<RectTransform>();
  const auto* rect = moving ? moving->GetComponent<RectTransform>() : nullptr;
  if (!viewport || !rect) return 0;
  // A viewport 600 wide over content 1000 wide gives -400. Content 500 wide would give 100, so the
  // cap at 0 keeps the lower bound of Drag's clamp from passing its upper one.
  return std::min(0.0f, viewport->rect_size().x - rect->rect_size().x);
}

void ScrollView::Drag(float screen_dx) {
  Node* moving = content.get();
  auto* rect = moving ? moving->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // The content's position is in its parent's units: canvas units scaled to the screen.
  const float scale = moving->parent() ? std::abs(moving->parent()->lossy_scale().x) : 1.0f;
  // A parent scaled to zero would make the division below meaningless.
  if (scale <= 0) return;
  Vec2 at = rect->anchored_position();
  at.x = std::clamp(at.x + screen_dx / scale, min_content_x(), 0.0f);
  rect->set_anchored_position(at);
}

}  // namespace platform
