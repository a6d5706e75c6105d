/*
 * Turns a stored car name into a picture and a drawn picture into a body outline. A name is
 * checked first, then resolved to a file and loaded; failure at either stage leads to the default
 * car, with a notice in the log. The outline works from the renderer alone and needs no resource
 * folder.
 */
#include "game/cars/car_sprite.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resource_folder.h"
#include "platform/resources/resource_name.h"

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
  if (!IsCarName(*resources, car_name)) {
    // This name failed the check, so it is made printable before it is logged.
    platform::LogNotice("stored car \"" + platform::PrintableName(car_name) + "\" has no sprite in " +
                        std::string(kCarFolder) + "; showing " + std::string(kDefaultCar));
  } else if (auto sprite = LoadFromFolder(*resources, car_name)) {
    return sprite;
  } else if (car_name != kDefaultCar) {
    // A damaged picture (the loader said why) must not leave the player without a car.
    platform::LogNotice("the picture of car \"" + std::string(car_name) + "\" cannot be used; showing " +
                        std::string(kDefaultCar));
  }
  // Reached when the name is no car or its picture failed to load. If the default itself failed to
  // load, it is tried once more and a null result is passed on to the caller.
  auto sprite = LoadFromFolder(*resources, kDefaultCar);
  if (!sprite) platform::LogNotice("the default car sprite " + CarPath(kDefaultCar) + " is missing");
  return sprite;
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
