#pragma once
// A screenshot of the game, read back from its PNG, and the loose questions a test asks of it:
// how much of a colour is where, where a wide button is, how far two screens differ. Colours
// match within a tolerance, as shading, scaling and blending move drawn pixels a little.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace test_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A part of the picture in shares of its width and height, so it fits any window size.
struct Area {
  double left = 0, top = 0, right = 1, bottom = 1;
};

// Rows of the picture in which a colour runs across much of the width.
struct Band {
  int top = 0, bottom = 0;  // pixel rows, inclusive
  double centre_x = 0, centre_y = 0;
};

class Picture {
 public:
  // Throws with SDL_image's reason when the file cannot be read.
  static Picture Load(const std::filesystem::path& png);
  // From three bytes a pixel, row after row.
  static Picture FromRgb(int width, int height, std::vector<std::uint8_t> rgb);
  // Writes it as a PNG a person can look at; throws with SDL_image's reason when it cannot.
  void SavePng(const std::filesystem::path& png) const;

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;

  // Pixels in `area` within `tolerance` of `colour` on every channel.
  int Count(Rgb colour, int tolerance, Area area = {}) const;
  double Share(Rgb colour, int tolerance, Area area = {}) const;
  // The mean position, in pixels, of the pixels Count counts; none when there are none.
  std::optional<std::pair<double, double>> Centre(Rgb colour, int tolerance, Area area = {}) const;
  // The largest run of rows in which at least `row_share` of the pixels match: a button drawn
  // across the view, not a word or a stripe of that colour; only rows from `from_share` of the
  // height down are looked at.
  std::optional<Band> FindBand(Rgb colour, int tolerance, double row_share, double from_share = 0) const;

 private:
  struct Box {
    int x0, y0, x1, y1;
  };
  Box Pixels(Area area) const;
  bool Matches(int x, int y, Rgb colour, int tolerance) const;
  int CountIn(Box box, Rgb colour, int tolerance) const;
  std::optional<std::pair<double, double>> CentreIn(Box box, Rgb colour, int tolerance) const;

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgb_;  // three bytes a pixel, row after row
};

// The share of pixels on which the two pictures differ by more than `tolerance` on some
// channel; 1 when their sizes differ.
double ShareDiffering(const Picture& a, const Picture& b, int tolerance);

}  // namespace test_support
