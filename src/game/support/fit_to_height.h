#pragma once
// Sizes an interface picture to a height, its width following the sprite's proportions.
namespace platform {
class Node;
class Sprite;
}  // namespace platform

namespace Project::Game {

// Sets the rectangle of `image_node` to (height x the sprite's width / height, height). Without
// a sprite, a sprite of no height or a rectangle, the size is left as it is.
void FitToHeight(platform::Node* image_node, const platform::Sprite* sprite, float height);

}  // namespace Project::Game
