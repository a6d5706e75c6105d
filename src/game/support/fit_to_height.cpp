/*
 * Resizes a picture's rectangle to a wanted height and derives the width from the sprite's bounds.
 */
#include "game/support/fit_to_height.h"

#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace Project::Game {

void FitToHeight(platform::Node* image_node, const platform::Sprite* sprite, float height) {
  if (!image_node || !sprite) return;
  auto* rect = image_node->GetComponent<platform::RectTransform>();
  const platform::Vec2 bounds = sprite->bounds_size();
  if (!rect || !(bounds.y > 0)) return;
  // Bounds of 2 x 1 at height 50 give 100 x 50.
  rect->size = {bounds.x * height / bounds.y, height};
}

}  // namespace Project::Game
