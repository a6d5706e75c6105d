#pragma once
// What the game's --ui-boxes wrote about its last frame: where each text's glyphs and each
// control were drawn, in the screenshot's pixels (y down), and the checks a layout must pass.
// Each check lists what it found wrong, one line each, empty when nothing is.
#include <filesystem>
#include <string>
#include <vector>

#include "support/app/screen_picture.h"

namespace test_support {

struct UiBox {
  bool text = false;  // a text, else a control
  std::string path;
  std::string words;
  double x = 0, y = 0, w = 0, h = 0;
  bool scrolled = false;  // in a scroll view, whose edges may cut it
  double font_px = 0;
  bool bold = false;
  Rgb color;
  double alpha = 1;

  std::string Describe() const;
};

struct UiBoxes {
  double view_width = 0, view_height = 0;
  std::vector<UiBox> boxes;

  // Throws with the reason when the file is missing or not what the game writes.
  static UiBoxes Load(const std::filesystem::path& json);
  // Only the boxes of nodes under these paths (all of them when there are none).
  UiBoxes Under(const std::vector<std::string>& paths) const;
  std::vector<const UiBox*> texts() const;
  std::vector<const UiBox*> controls() const;
};

// Texts whose glyphs cover each other's (a drop-shadow copy of the same words is not another text).
std::vector<std::string> TextsCoveringTexts(const UiBoxes& ui);
// Texts over a control they are not part of.
std::vector<std::string> TextsOverControls(const UiBoxes& ui);
// Texts out of the view or closer than `margin` pixels to its sides (but for those a scroll view
// brings in from the side, and the frame-time overlay in its corner).
std::vector<std::string> TextsAtTheEdges(const UiBoxes& ui, double margin);
// Controls narrower or shorter than 44 CSS pixels would be on a phone 360 pixels wide.
std::vector<std::string> SmallTargets(const UiBoxes& ui);
// Small texts (under 24 CSS pixels, or 18.66 bold, on that phone) below 4.5:1 against the ground
// just around their glyphs in the picture.
std::vector<std::string> SmallTextsWithoutContrast(const UiBoxes& ui, const Picture& view);

// WCAG's contrast ratio of two colours, from 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace test_support
