#pragma once
// An image with its pixels-per-unit and pivot, loaded once and shared by every renderer
// that shows it. Pixels stay on the CPU; each drawing backend uploads what it needs.
#include <SDL_stdinc.h>

#include <memory>
#include <string>

#include "platform/core/vec2.h"

struct SDL_Surface;

namespace platform {

class Sprite {
 public:
  // Takes ownership of the surface (converted to RGBA32).
  Sprite(std::string name, SDL_Surface* surface, float pixels_per_unit = 100, Vec2 pivot = {0.5f, 0.5f});
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Loads a PNG; null with a notice naming the file when it cannot be read.
  static std::shared_ptr<Sprite> Load(const std::string& path, std::string name, float pixels_per_unit = 100,
                                      Vec2 pivot = {0.5f, 0.5f});
  // The PNG's size alone, for a session that draws nothing: its pixels are never decoded.
  static std::shared_ptr<Sprite> LoadSize(const std::string& path, std::string name,
                                          float pixels_per_unit = 100, Vec2 pivot = {0.5f, 0.5f});

  const std::string& name() const { return name_; }
  int pixel_width() const;
  int pixel_height() const;
  float pixels_per_unit() const { return pixels_per_unit_; }
  // Size of the sprite's bounds in world units.
  Vec2 bounds_size() const;
  Vec2 pivot() const { return pivot_; }
  // Null when the pixels could not be converted (reported at construction), or were not loaded.
  SDL_Surface* surface() const { return surface_; }
  // The pixels in that format: RGBA32 as they are, or a BGRA32 copy made on first use, for a
  // window whose pixels keep blue first. Null for any other format or when no copy can be made.
  SDL_Surface* surface_in(Uint32 format) const;
  // Bumped whenever pixels change so backends know to upload again.
  unsigned version() const { return version_; }

  // The same picture in grey (luminance, alpha kept), made on first use; materials that take
  // the colour out draw it over the coloured one.
  const std::shared_ptr<Sprite>& greyscale() const;

 private:
  Sprite(std::string name, int width, int height, float pixels_per_unit, Vec2 pivot);

  std::string name_;
  SDL_Surface* surface_;
  int width_ = 0;
  int height_ = 0;
  mutable SDL_Surface* blue_first_ = nullptr;
  mutable bool blue_first_failed_ = false;  // said once
  float pixels_per_unit_;
  Vec2 pivot_;
  unsigned version_ = 1;
  mutable std::shared_ptr<Sprite> greyscale_;
};

}  // namespace platform
