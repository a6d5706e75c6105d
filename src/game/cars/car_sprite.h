#pragma once
// The player's car picture: found by car name in the resource folder "Textures/Car", and
// the outline of its body, taken from how the picture is drawn.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/vec3.h"

namespace platform {
class ResourceFolder;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace Project::Game {

inline constexpr std::string_view kCarFolder = "Textures/Car";
inline constexpr std::string_view kDefaultCar = "0default";

// A car name is the plain name of a sprite directly in the car folder.
bool IsCarName(const platform::ResourceFolder& resources, std::string_view car_name);

// The car's sprite; a name that is no car shows the default car (with a notice). Null when
// there is no resource folder or even the default car cannot be loaded.
std::shared_ptr<platform::Sprite> LoadCarSprite(const platform::ResourceFolder* resources,
                                                std::string_view car_name);

// The corners of the rectangle the renderer draws, in its node's frame; a renderer without a
// picture gets the default car's size.
std::vector<platform::Vec3> CarOutline(const platform::SpriteRenderer* renderer);

}  // namespace Project::Game
