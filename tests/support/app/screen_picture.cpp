/*
 * Holds a picture as tightly packed RGB bytes, whether it came from a PNG or from raw pixels, and
 * answers colour questions by scanning them. Public questions take an Area in shares, which Pixels
 * turns into a half-open Box of pixels. The counting and averaging helpers walk that box and leave
 * the per-pixel decision to Matches. FindBand reuses the same helpers on boxes one row high.
 */
#include "support/app/screen_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace test_support {

Picture Picture::Load(const std::filesystem::path& png) {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  const Surface loaded(IMG_Load(png.c_str()), &SDL_FreeSurface);
  if (!loaded) throw std::runtime_error("cannot read " + png.string() + ": " + IMG_GetError());
  // RGBA32 puts the bytes in memory as R, G, B, A on any byte order, so the loop below can copy
  // the first three of every four and drop alpha.
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  if (!rgba) throw std::runtime_error("cannot convert " + png.string() + ": " + SDL_GetError());
  Picture picture;
  picture.width_ = rgba->w;
  picture.height_ = rgba->h;
  picture.rgb_.reserve(static_cast<std::size_t>(rgba->w) * rgba->h * 3);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, since SDL may pad a row beyond its w * 4 bytes.
    const auto* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) picture.rgb_.insert(picture.rgb_.end(), row + 4 * x, row + 4 * x + 3);
  }
  return picture;
}

// The buffer must hold width * height * 3 bytes, because at() works out its index from the width
// alone.
Picture Picture::FromRgb(int width, int height, std::vector<std::uint8_t> rgb) {
  Picture picture;
  picture.width_ = width;
  picture.height_ = height;
  picture.rgb_ = std::move(rgb);
  return picture;
}

void Picture::SavePng(const std::filesystem::path& png) const {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  // The surface borrows rgb_ rather than copying it, so it must not outlive this picture. The
  // const_cast is there because SDL takes a non-const pointer; saving only reads the pixels.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb_.data()), width_,
                                                           height_, 24, width_ * 3, SDL_PIXELFORMAT_RGB24),
                        &SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), png.c_str()) != 0)
    throw std::runtime_error("cannot write " + png.string() + ": " + IMG_GetError());
}

Rgb Picture::at(int x, int y) const {
  // In a picture 10 wide, (3, 2) is pixel 23 and starts at byte 69. The coordinates must lie
  // inside the picture.
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

bool Picture::Matches(int x, int y, Rgb colour, int tolerance) const {
  const Rgb p = at(x, y);
  return std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
         std::abs(p.b - colour.b) <= tolerance;
}

Picture::Box Picture::Pixels(Area area) const {
  const auto column = [&](double share) {
    // Rounds to the nearest edge and clamps to the picture: shares 0.25 to 0.75 of a width of 101
    // become columns 25 up to, but not including, 76.
    return std::clamp(static_cast<int>(std::lround(share * width_)), 0, width_);
  };
  const auto row = [&](double share) {
    return std::clamp(static_cast<int>(std::lround(share * height_)), 0, height_);
  };
  return {column(area.left), row(area.top), column(area.right), row(area.bottom)};
}

int Picture::CountIn(Box box, Rgb colour, int tolerance) const {
  int count = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) count += Matches(x, y, colour, tolerance);
  return count;
}

std::optional<std::pair<double, double>> Picture::CentreIn(Box box, Rgb colour, int tolerance) const {
  double sum_x = 0, sum_y = 0;
  long count = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x)
      if (Matches(x, y, colour, tolerance)) {
        sum_x += x;
        sum_y += y;
        ++count;
      }
  if (count == 0) return std::nullopt;
  return std::pair{sum_x / static_cast<double>(count), sum_y / static_cast<double>(count)};
}

int Picture::Count(Rgb colour, int tolerance, Area area) const {
  return CountIn(Pixels(area), colour, tolerance);
}

double Picture::Share(Rgb colour, int tolerance, Area area) const {
  const Box box = Pixels(area);
  const long pixels = static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
  // An empty or inverted area gives 0 instead of a division by zero.
  return pixels > 0 ? static_cast<double>(CountIn(box, colour, tolerance)) / static_cast<double>(pixels) : 0;
}

std::optional<std::pair<double, double>> Picture::Centre(Rgb colour, int tolerance, Area area) const {
  return CentreIn(Pixels(area), colour, tolerance);
}

std::optional<Band> Picture::FindBand(Rgb colour, int tolerance, double row_share, double from_share) const {
  const auto wide = [&](int y) {
    // At a row_share of 0.5, a picture 800 wide needs 400 matching pixels in the row, and they
    // need not be adjacent.
    return CountIn({0, y, width_, y + 1}, colour, tolerance) >= row_share * width_;
  };
  std::optional<Band> best;
  for (int y = static_cast<int>(from_share * height_); y < height_;) {
    if (!wide(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < height_ && wide(y)) ++y;
    // Here y is one past the run, so rows 10 to 14 give 15 - 10 = 5, compared with the best band's
    // inclusive height. A tie keeps the upper band.
    if (!best || y - top > best->bottom - best->top + 1) best = Band{top, y - 1, 0, 0};
  }
  if (!best) return std::nullopt;
  // The band's bottom is inclusive and a Box's is not, hence the + 1.
  const auto centre = CentreIn({0, best->top, width_, best->bottom + 1}, colour, tolerance);
  // With a row_share of 0, rows without a single match pass as wide, and such a band has no
  // centre.
  if (!centre) return std::nullopt;
  best->centre_x = centre->first;
  best->centre_y = centre->second;
  return best;
}

double ShareDiffering(const Picture& a, const Picture& b, int tolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return 1;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = a.at(x, y), q = b.at(x, y);
      // The comparison adds 1 for a pixel however many of its channels differ.
      differing += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                   std::abs(p.b - q.b) > tolerance;
    }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace test_support
