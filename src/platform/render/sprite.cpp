/*
 * Wraps a picture's pixels with its size, scale and pivot. Loading checks the PNG header before
 * anything is decoded, and the constructor then brings the surface to RGBA32, which the loops over
 * pixels here rely on. A size-only sprite has dimensions but no surface, so the calls that hand
 * out pixels give null for it. The blue-first and grey copies are built on first request inside
 * const methods and kept in mutable members without locking, so first requests must not run at the
 * same time on several threads.
 */
#include "platform/render/sprite.h"

#include <SDL_image.h>

#include <cstdint>
#include <optional>

#include "platform/core/log.h"
#include "platform/render/detail/png_header.h"
#include "platform/render/detail/raster/pixel_order.h"

namespace platform {
namespace {

// Owns what it is given: a surface already in RGBA32 passes straight through, any other is freed
// once converted, even when the conversion fails. Callers must use only the returned pointer.
SDL_Surface* ToRgba(SDL_Surface* surface, const std::string& name) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!converted) LogNotice("sprite " + name + " cannot be converted to RGBA: " + SDL_GetError());
  SDL_FreeSurface(surface);
  return converted;
}

// Rec. 601 luma, the weights the eye gives red, green and blue.
std::uint8_t Luma(const std::uint8_t* rgb) {
  // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
  // gives (76245 + 500) / 1000 = 76.
  return static_cast<std::uint8_t>((299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] + 500) / 1000);
}

}  // namespace

// Initialisers run in the order the members are declared: name_ must be set before ToRgba reports
// with it, and surface_ before the size is read from it. A scale of zero or less becomes 100,
// which keeps bounds_size from dividing by zero.
Sprite::Sprite(std::string name, SDL_Surface* surface, float pixels_per_unit, Vec2 pivot)
    : name_(std::move(name)),
      surface_(ToRgba(surface, name_)),
      width_(surface_ ? surface_->w : 0),
      height_(surface_ ? surface_->h : 0),
      pixels_per_unit_(pixels_per_unit > 0 ? pixels_per_unit : 100),
      pivot_(pivot) {}

Sprite::Sprite(std::string name, int width, int height, float pixels_per_unit, Vec2 pivot)
    : name_(std::move(name)),
      surface_(nullptr),
      width_(width),
      height_(height),
      pixels_per_unit_(pixels_per_unit > 0 ? pixels_per_unit : 100),
      pivot_(pivot) {}

Sprite::~Sprite() {
  SDL_FreeSurface(blue_first_);
  SDL_FreeSurface(surface_);
}

SDL_Surface* Sprite::surface_in(Uint32 format) const {
  if (format == SDL_PIXELFORMAT_RGBA32) return surface_;
  if (format != SDL_PIXELFORMAT_BGRA32 || !surface_) return nullptr;
  // A failed copy is remembered, so later calls return null at once instead of allocating and
  // logging every time.
  if (blue_first_ || blue_first_failed_) return blue_first_;
  blue_first_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_BGRA32);
  if (!blue_first_) {
    LogNotice("cannot make the window's copy of sprite " + name_ + ": " + SDL_GetError());
    blue_first_failed_ = true;
    return nullptr;
  }
  // Rows are stepped by each surface's own pitch, because SDL may pad rows and the two pitches
  // need not match.
  for (int y = 0; y < surface_->h; ++y)
    raster::SwapRedAndBlue(reinterpret_cast<const std::uint32_t*>(
                               static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch),
                           reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(blue_first_->pixels) +
                                                            y * blue_first_->pitch),
                           surface_->w);
  return blue_first_;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, std::string name, float pixels_per_unit,
                                     Vec2 pivot) {
  std::string error;
  if (!ReadPngSize(path, error)) {
    LogNotice("cannot load sprite " + path + ": " + error);
    return nullptr;
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    LogNotice("cannot load sprite " + path + ": " + IMG_GetError());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(std::move(name), loaded, pixels_per_unit, pivot);
  if (!sprite->surface()) return nullptr;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadSize(const std::string& path, std::string name, float pixels_per_unit,
                                         Vec2 pivot) {
  std::string error;
  const std::optional<PngSize> size = ReadPngSize(path, error);
  if (!size) {
    LogNotice("cannot load sprite " + path + ": " + error);
    return nullptr;
  }
  // make_shared cannot reach the private size-only constructor, hence the plain new.
  return std::shared_ptr<Sprite>(
      new Sprite(std::move(name), size->width, size->height, pixels_per_unit, pivot));
}

int Sprite::pixel_width() const {
  return width_;
}
int Sprite::pixel_height() const {
  return height_;
}

Vec2 Sprite::bounds_size() const {
  // At 100 pixels per unit, a 200 by 50 picture measures 2 by 0.5 units.
  return {pixel_width() / pixels_per_unit_, pixel_height() / pixels_per_unit_};
}

const std::shared_ptr<Sprite>& Sprite::greyscale() const {
  if (greyscale_ || !surface_) return greyscale_;
  SDL_Surface* grey = SDL_DuplicateSurface(surface_);
  if (!grey) {
    LogNotice("cannot make the grey copy of sprite " + name_ + ": " + SDL_GetError());
    return greyscale_;
  }
  for (int y = 0; y < grey->h; ++y) {
    auto* row = static_cast<std::uint8_t*>(grey->pixels) + y * grey->pitch;
    for (int x = 0; x < grey->w; ++x) {
      std::uint8_t* pixel = row + x * 4;
      // Luma reads all three channels before the first is overwritten; the fourth byte, alpha, is
      // left alone.
      pixel[0] = pixel[1] = pixel[2] = Luma(pixel);
    }
  }
  greyscale_ = std::make_shared<Sprite>(name_ + " (grey)", grey, pixels_per_unit_, pivot_);
  return greyscale_;
}

}  // namespace platform
