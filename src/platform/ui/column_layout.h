#pragma once
// Stacks a node's active children that have rectangles from top to bottom, each in a slot
// as tall as its size, and (with `fit_height`) makes the node exactly as tall as the
// column: the race's ranking boxes and its list of finishers. A child's anchored y is an
// offset within its slot, so code can still nudge one.
#include "platform/scene/component.h"

namespace platform {

class ColumnLayout : public Component {
 public:
  // Canvas units above the first child and below the last one.
  float padding = 0;
  // Canvas units between neighbours.
  float spacing = 0;
  // Sets the height of the node's own RectTransform (its `size.y`) to the column's, unless
  // that rectangle stretches.
  bool fit_height = true;
};

}  // namespace platform
