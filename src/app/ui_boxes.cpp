/*
 * Turns the drawn boxes into one JSON object, the view's size and a list of boxes, and writes it
 * to a file.
 */
#include "app/ui_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/resources/resource_name.h"

namespace drift_app {
namespace {

// Clamping keeps each channel to two digits, so the text with its ending zero fills the ten chars
// exactly; 0.5 gives 127.5, rounded to 80 in hex.
std::string Hex(platform::Color c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

nlohmann::json Describe(const platform::DrawnBox& box, platform::Vec2 view) {
  const bool text = box.kind == platform::DrawnBox::Kind::kText;
  nlohmann::json out{{"kind", text ? "text" : "control"},
                     {"path", box.path},
                     {"x", box.rect.x},
                     {"y", view.y - box.rect.y - box.rect.h},
                     {"w", box.rect.w},
                     {"h", box.rect.h},
                     {"scrolled", box.scrolled}};
  if (text) {
    out["text"] = box.text;
    out["font_px"] = box.font_pixels;
    out["bold"] = box.bold;
    out["color"] = Hex(box.color);
  }
  return out;
}

}  // namespace

bool WriteUiBoxes(const platform::DrawnBoxes& boxes, platform::Vec2 view, const std::string& path) {
  nlohmann::json list = nlohmann::json::array();
  for (const platform::DrawnBox& box : boxes) list.push_back(Describe(box, view));
  const nlohmann::json whole{{"view", {view.x, view.y}}, {"boxes", list}};
  std::ofstream file(path);
  file << whole.dump(1) << '\n';
  // Closed before the test, so that a failure to flush the last buffered bytes also counts.
  file.close();
  if (file) return true;
  platform::LogNotice("cannot write the interface's boxes to " + platform::PrintableName(path));
  return false;
}

}  // namespace drift_app
