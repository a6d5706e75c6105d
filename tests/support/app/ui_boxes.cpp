/*
 * Turns the JSON the game writes about its interface into boxes and checks their layout. Load
 * fills a UiBoxes, Under can narrow it to some nodes, and each check picks its boxes through
 * texts() and controls() and returns one line per problem. Boxes stay in screenshot pixels, so the
 * checks with CSS limits scale by the view's width. The contrast check also reads a picture, which
 * must show the same frame at the same size as the boxes.
 */
#include "support/app/ui_boxes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace {

// The frame-time overlay, which keeps to its corner.
constexpr const char* kFrameTimes = "frame times";
// Boxes may touch: glyph boxes are rounded to whole pixels.
constexpr double kTouching = 1;
// A phone 360 CSS pixels wide; touch targets and text sizes are measured on it.
constexpr double kPhoneWidth = 360;
constexpr double kMinTarget = 44;
constexpr double kLargeText = 24, kLargeBoldText = 18.66;
constexpr double kMinContrast = 4.5;
// The ground is read in a ring this far outside the glyphs; the darkest tenth of it (for light
// text) decides, so a stray pixel of something else does not.
constexpr int kRingNear = 2, kRingFar = 4;
constexpr double kGroundShare = 0.1;

// Takes "#rrggbbaa" and hands the last pair back as 0 to 1: "#ff804080" gives 255, 128, 64 and an
// alpha of about 0.5. A string without the alpha digits throws.
Rgb ParseColour(const std::string& hex, double& alpha) {
  const auto channel = [&](int at) {
    return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16);
  };
  alpha = channel(7) / 255.0;
  return {channel(1), channel(3), channel(5)};
}

// Negative when there is a gap: 0..10 and 8..20 give 2, 0..10 and 13..20 give -3.
double Overlap(double a0, double a1, double b0, double b1) {
  return std::min(a1, b1) - std::max(a0, b0);
}

bool Cover(const UiBox& a, const UiBox& b) {
  return Overlap(a.x, a.x + a.w, b.x, b.x + b.w) > kTouching &&
         Overlap(a.y, a.y + a.h, b.y, b.y + b.h) > kTouching;
}

// A shadow drawn as a second text: the same words a few pixels off.
bool ShadowPair(const UiBox& a, const UiBox& b) {
  // The allowed offset grows with the text: a box 40 pixels high may have its shadow up to 4
  // pixels away on each axis.
  return a.words == b.words && std::abs(a.x - b.x) <= 0.1 * a.h && std::abs(a.y - b.y) <= 0.1 * a.h;
}

// The slash keeps a control "menu/play" from owning the text "menu/play2/label".
bool Inside(const UiBox& text, const UiBox& control) {
  return text.path.starts_with(control.path + "/");
}

// Undoes the sRGB curve: channels up to 10 lie on its straight part, those from 11 on the power
// part.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// Blends the stored channel values, not linear light: 200 at alpha 0.5 over 100 gives 150.
Rgb Over(Rgb top, double alpha, Rgb ground) {
  const auto mix = [&](int t, int g) { return static_cast<int>(std::lround(alpha * t + (1 - alpha) * g)); };
  return {mix(top.r, ground.r), mix(top.g, ground.g), mix(top.b, ground.b)};
}

std::string Round(double v) {
  std::ostringstream out;
  out.precision(3);
  out << v;
  return out.str();
}

}  // namespace

std::string UiBox::Describe() const {
  std::ostringstream out;
  out << (text ? "text \"" + words + "\" (" : "control (") << path << ") at " << x << "," << y << " " << w
      << "x" << h;
  return out.str();
}

UiBoxes UiBoxes::Load(const std::filesystem::path& json) {
  std::ifstream file(json);
  if (!file) throw std::runtime_error("no interface boxes written to " + json.string());
  // With exceptions off, bad syntax gives a discarded value, so broken JSON ends in the same
  // error, naming the file, as JSON without the two keys.
  const nlohmann::json whole = nlohmann::json::parse(file, nullptr, false);
  if (whole.is_discarded() || !whole.contains("view") || !whole.contains("boxes"))
    throw std::runtime_error(json.string() + " holds no interface boxes");
  UiBoxes ui;
  ui.view_width = whole["view"][0];
  ui.view_height = whole["view"][1];
  for (const nlohmann::json& entry : whole["boxes"]) {
    UiBox box;
    box.text = entry["kind"] == "text";
    box.path = entry["path"];
    box.x = entry["x"], box.y = entry["y"], box.w = entry["w"], box.h = entry["h"];
    box.scrolled = entry["scrolled"];
    if (box.text) {
      box.words = entry["text"];
      box.font_px = entry["font_px"];
      box.bold = entry["bold"];
      box.color = ParseColour(entry["color"], box.alpha);
    }
    ui.boxes.push_back(box);
  }
  return ui;
}

// The view's size is kept whole, so edges and CSS scaling are still measured on the full view. A
// node at exactly one of the paths is left out; only what lies below it stays.
UiBoxes UiBoxes::Under(const std::vector<std::string>& paths) const {
  if (paths.empty()) return *this;
  UiBoxes kept{view_width, view_height, {}};
  for (const UiBox& box : boxes)
    if (std::ranges::any_of(paths, [&](const std::string& path) { return box.path.starts_with(path + "/"); }))
      kept.boxes.push_back(box);
  return kept;
}

// Empty and fully transparent texts are dropped, as nothing of them shows. The pointers lead into
// `boxes`, so they hold only while this object lives and its list is unchanged.
std::vector<const UiBox*> UiBoxes::texts() const {
  std::vector<const UiBox*> found;
  for (const UiBox& box : boxes)
    if (box.text && box.w > 0 && box.h > 0 && box.alpha > 0) found.push_back(&box);
  return found;
}

std::vector<const UiBox*> UiBoxes::controls() const {
  std::vector<const UiBox*> found;
  for (const UiBox& box : boxes)
    if (!box.text) found.push_back(&box);
  return found;
}

std::vector<std::string> TextsCoveringTexts(const UiBoxes& ui) {
  std::vector<std::string> problems;
  const auto texts = ui.texts();
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (Cover(*texts[i], *texts[j]) && !ShadowPair(*texts[i], *texts[j]))
        problems.push_back(texts[i]->Describe() + " covers " + texts[j]->Describe());
  return problems;
}

std::vector<std::string> TextsOverControls(const UiBoxes& ui) {
  std::vector<std::string> problems;
  for (const UiBox* text : ui.texts())
    for (const UiBox* control : ui.controls())
      if (Cover(*text, *control) && !Inside(*text, *control))
        problems.push_back(text->Describe() + " lies over " + control->Describe());
  return problems;
}

// The margin counts at the left and right only; at the top and bottom a text may touch the edge
// but not cross it.
std::vector<std::string> TextsAtTheEdges(const UiBoxes& ui, double margin) {
  std::vector<std::string> problems;
  for (const UiBox* text : ui.texts())
    if (!text->scrolled && text->path != kFrameTimes &&
        (text->x < margin || text->x + text->w > ui.view_width - margin || text->y < 0 ||
         text->y + text->h > ui.view_height))
      problems.push_back(text->Describe() + " touches the view's edge");
  return problems;
}

std::vector<std::string> SmallTargets(const UiBoxes& ui) {
  // On a view 720 pixels wide this is 88, and the slack of one pixel lets a control of 87 pass.
  const double min = kMinTarget * ui.view_width / kPhoneWidth;
  std::vector<std::string> problems;
  for (const UiBox* control : ui.controls())
    if (control->w < min - kTouching || control->h < min - kTouching)
      problems.push_back(control->Describe() + " is smaller than " + Round(min) + " pixels");
  return problems;
}

std::vector<std::string> SmallTextsWithoutContrast(const UiBoxes& ui, const Picture& view) {
  const double css = kPhoneWidth / ui.view_width;
  std::vector<std::string> problems;
  for (const UiBox* text : ui.texts()) {
    // On a view 720 pixels wide a 48 pixel font is 24 CSS pixels, large enough to be skipped
    // below.
    const double size = text->font_px * css;
    if (size >= (text->bold ? kLargeBoldText : kLargeText)) continue;
    std::vector<double> ratios;
    const int x0 = static_cast<int>(std::floor(text->x)), y0 = static_cast<int>(std::floor(text->y));
    const int x1 = static_cast<int>(std::ceil(text->x + text->w)),
              y1 = static_cast<int>(std::ceil(text->y + text->h));
    for (int y = y0 - kRingFar; y < y1 + kRingFar; ++y)
      for (int x = x0 - kRingFar; x < x1 + kRingFar; ++x) {
        // For a box from 0 to 10 this leaves columns -4, -3, 12 and 13 as the sides of the ring.
        const bool near =
            x >= x0 - kRingNear && x < x1 + kRingNear && y >= y0 - kRingNear && y < y1 + kRingNear;
        if (near || x < 0 || y < 0 || x >= view.width() || y >= view.height()) continue;
        const Rgb ground = view.at(x, y);
        // A see-through text is blended with each ground pixel first, so fading it lowers its
        // contrast.
        ratios.push_back(ContrastRatio(Over(text->color, text->alpha, ground), ground));
      }
    if (ratios.empty()) continue;
    // Of 205 ratios this is index 20, so the 20 lowest are passed over; with fewer than ten it is
    // the lowest. The share is below 1, so the position is inside the list, which must not be
    // empty.
    const auto worst =
        ratios.begin() + static_cast<std::ptrdiff_t>(kGroundShare * static_cast<double>(ratios.size()));
    std::nth_element(ratios.begin(), worst, ratios.end());
    if (*worst < kMinContrast)
      problems.push_back(text->Describe() + ", " + Round(size) + " CSS px, is " + Round(*worst) +
                         ":1 against its ground");
  }
  return problems;
}

// The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, equal colours
// give 1.
double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace test_support
