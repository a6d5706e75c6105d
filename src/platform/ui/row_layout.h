#pragma once
// Lines up a node's active children that have rectangles from left to right, each in a
// slot as wide as its size, and (with `fit_width`) makes the node exactly as wide as the
// row: the content of the garage's horizontal list. A child's anchored x is an offset
// within its slot, so code can still nudge one.
#include "platform/scene/component.h"

namespace platform {

class RowLayout : public Component {
 public:
  // Canvas units before the first child and after the last one.
  float padding = 0;
  // Canvas units between neighbours.
  float spacing = 0;
  // Sets the width of the node's own RectTransform (its `size.x`) to the row's, unless
  // that rectangle stretches.
  bool fit_width = true;
};

}  // namespace platform
