#include "game/cars/car_sprite.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resource_folder.h"
#include "platform/resources/resource_name.h"
#include "platform/text/rgba_surface.h"

namespace Project::Game {

namespace {

std::string CarPath(std::string_view car_name) {
  return std::string(kCarFolder) + "/" + std::string(car_name);
}

std::shared_ptr<platform::Sprite> LoadFromFolder(const platform::ResourceFolder& resources,
                                                 std::string_view car_name) {
  const auto file = resources.Resolve(CarPath(car_name));
  if (!file) return nullptr;
  return platform::Sprite::Load(file->string(), std::string(car_name));
}

// The size of the default car's picture, for a car drawn without one.
constexpr platform::Vec2 kDefaultCarSize{0.4f, 0.72f};

// The default car as the game draws it without its picture: the picture's size and red, with a
// windscreen at the front (the top) and a rear window, and rounded corners.
std::shared_ptr<platform::Sprite> DrawPlainCar() {
  constexpr int kWidth = 40, kHeight = 72, kCorner = 7;
  constexpr std::uint8_t kBody[] = {0xe7, 0x34, 0x3f}, kGlass[] = {0x2b, 0x30, 0x3b};
  platform::SurfacePtr surface = platform::MakeRgbaSurface(kWidth, kHeight);
  if (!surface) return nullptr;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < kWidth; ++x) {
      const int dx = std::max({kCorner - x, x - (kWidth - 1 - kCorner), 0});
      const int dy = std::max({kCorner - y, y - (kHeight - 1 - kCorner), 0});
      if (dx * dx + dy * dy > kCorner * kCorner) continue;
      const bool glass = x >= 7 && x < kWidth - 7 && ((y >= 16 && y < 27) || (y >= 56 && y < 63));
      const std::uint8_t* colour = glass ? kGlass : kBody;
      std::copy(colour, colour + 3, row + x * 4);
      row[x * 4 + 3] = 0xff;
    }
  }
  return std::make_shared<platform::Sprite>(std::string(kDefaultCar) + " (drawn by the game)",
                                            surface.release());
}

// The default car's own picture; when it is missing or cannot be used (the loader said why), the
// plain car above, so that the player always has a car. Once found unusable, the picture is not
// tried, nor told about, again.
std::shared_ptr<platform::Sprite> DefaultCar(const platform::ResourceFolder& resources) {
  static std::shared_ptr<platform::Sprite> plain;
  if (plain) return plain;
  if (auto sprite = LoadFromFolder(resources, kDefaultCar)) return sprite;
  const bool there = resources.Resolve(CarPath(kDefaultCar)).has_value();
  platform::LogNotice("the default car's picture " + resources.Shown(CarPath(kDefaultCar)) +
                      (there ? " cannot be used" : " is missing") + "; drawing a plain red car instead");
  plain = DrawPlainCar();
  return plain;
}

}  // namespace

// A name such as "a/b" is refused even if that file exists, because cars lie directly in the
// folder.
bool IsCarName(const platform::ResourceFolder& resources, std::string_view car_name) {
  // Checked here first so that a stored name from outside never reaches a path.
  if (car_name.find('/') != std::string_view::npos || !platform::IsSafeResourceName(car_name)) return false;
  return resources.Resolve(CarPath(car_name)).has_value();
}

std::shared_ptr<platform::Sprite> LoadCarSprite(const platform::ResourceFolder* resources,
                                                std::string_view car_name) {
  if (!resources) return nullptr;
  if (car_name == kDefaultCar) return DefaultCar(*resources);
  if (!IsCarName(*resources, car_name)) {
    platform::LogNotice("stored car \"" + platform::PrintableName(car_name) + "\" has no sprite in " +
                        std::string(kCarFolder) + "; showing " + std::string(kDefaultCar));
  } else if (auto sprite = LoadFromFolder(*resources, car_name)) {
    return sprite;
  } else {
    // A damaged picture (the loader said why) must not leave the player without a car.
    platform::LogNotice("the picture of car \"" + std::string(car_name) + "\" cannot be used; showing " +
                        std::string(kDefaultCar));
  }
  return DefaultCar(*resources);
}

// An explicit renderer size wins over the picture's own bounds, and without a picture the pivot is
// the centre.
std::vector<platform::Vec3> CarOutline(const platform::SpriteRenderer* renderer) {
  platform::Vec2 extent = kDefaultCarSize;
  platform::Vec2 pivot{0.5f, 0.5f};
  if (renderer && renderer->sprite) {
    extent = renderer->size.value_or(renderer->sprite->bounds_size());
    pivot = renderer->sprite->pivot();
  } else if (renderer && renderer->size) {
    extent = *renderer->size;
  }
  // The pivot is a fraction of the size, measured from the bottom left. A centred 0.4 by 0.72 car
  // spans -0.2 to 0.2 and -0.36 to 0.36; the corners run counterclockwise.
  const float left = -pivot.x * extent.x, right = (1 - pivot.x) * extent.x;
  const float bottom = -pivot.y * extent.y, top = (1 - pivot.y) * extent.y;
  return {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
}

}  // namespace Project::Game
