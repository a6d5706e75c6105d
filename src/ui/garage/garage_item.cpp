/*
 * Reads and changes one garage item through fixed child positions under its node. Since the state
 * lives in the nodes, a GarageItem can be made on the spot for an item's node and dropped again,
 * and even the methods that change the look are const. ShowCar sets the picture, then ShowLocked
 * or ShowOwned sets the look.
 */
#include "ui/garage/garage_item.h"

#include <cmath>

#include "game/support/child_component.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

using Game::ChildAt;
using Game::ChildComponent;
using platform::Node;

namespace {

void SetActive(Node* node, bool active) {
  if (node) node->SetActive(active);
}

void SetTint(platform::Image* image, platform::Color tint) {
  if (image) image->tint = tint;
}

}  // namespace

Node* GarageItem::button_node() const {
  return node_.child(1);
}

platform::Button* GarageItem::button() const {
  return ChildComponent<platform::Button>(&node_, {1});
}

platform::Image* GarageItem::picture() const {
  return ChildComponent<platform::Image>(&node_, {0});
}

platform::Image* GarageItem::picture_layer() const {
  return ChildComponent<platform::Image>(&node_, {0, 0});
}

const std::shared_ptr<platform::Sprite>& GarageItem::car_sprite() const {
  // An empty pointer that outlives the call, so that a reference can be returned even without a
  // picture.
  static const std::shared_ptr<platform::Sprite> none;
  const platform::Image* image = picture();
  return image ? image->sprite : none;
}

std::string GarageItem::car_name() const {
  const auto& sprite = car_sprite();
  return sprite ? sprite->name() : std::string();
}

bool GarageItem::owned() const {
  const Node* button = button_node();
  // The mark may stand anywhere in the name, and an item without a button counts as locked.
  return button && button->name().find(kOwnedMark) != std::string::npos;
}

std::string GarageItem::price_shown() const {
  // The path runs from the button to its buy face to the price label.
  const auto* label = ChildComponent<platform::UiText>(&node_, {1, 0, 0});
  return label ? label->text : std::string();
}

void GarageItem::ShowCar(const std::shared_ptr<platform::Sprite>& sprite) const {
  const platform::Vec2 bounds = sprite ? sprite->bounds_size() : platform::Vec2{};
  // The height is tested first, so there is no division by zero.
  const bool has_shape = bounds.y > 0 && std::isfinite(bounds.x / bounds.y);
  for (Node* layer : {ChildAt(&node_, {0}), ChildAt(&node_, {0, 0})}) {
    if (!layer) continue;
    if (auto* image = layer->GetComponent<platform::Image>()) image->sprite = sprite;
    auto* rect = layer->GetComponent<platform::RectTransform>();
    // A sprite of 2 by 4 becomes 100 wide and 200 tall.
    if (rect && has_shape) rect->size = {kPictureHeight * bounds.x / bounds.y, kPictureHeight};
  }
}

void GarageItem::ShowLocked(int price) const {
  // Only the look changes here; owned() goes by the button's name, which is left alone.
  SetTint(picture_layer(), platform::Color::Black());
  if (auto* label = ChildComponent<platform::UiText>(&node_, {1, 0, 0})) label->text = std::to_string(price);
}

void GarageItem::ShowOwned(const std::shared_ptr<platform::Sprite>& equip_bg) const {
  SetTint(picture_layer(), platform::Color::White());
  Node* button = button_node();
  if (!button) return;
  // This renaming is what makes owned() true from now on.
  button->set_name(kOwnedMark);
  if (auto* background = button->GetComponent<platform::Image>()) background->sprite = equip_bg;
  SetActive(button->child(0), false);
  SetActive(button->child(1), true);
}

void GarageItem::PlayTrigger() const {
  if (auto* animator = node_.GetComponent<platform::Animator>()) animator->SetTrigger("is_trigger");
}

}  // namespace Project::UI
