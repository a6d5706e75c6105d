#pragma once
// --ui-boxes: where the last frame drew the interface's texts and controls, written as JSON for
// a layout check (texts covering each other or a control, targets too small for a finger, text
// against its ground). Boxes are in the pixels of the screenshot: x from the left, y down from
// the top of the view.
#include <string>

#include "platform/core/vec2.h"
#include "platform/render/drawn_boxes.h"

namespace drift_app {

// False, with a notice naming the file, when it cannot be written whole.
bool WriteUiBoxes(const platform::DrawnBoxes& boxes, platform::Vec2 view, const std::string& path);

}  // namespace drift_app
