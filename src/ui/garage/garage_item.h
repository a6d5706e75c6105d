#pragma once
// One car in the garage's list, seen through the child layout of its template:
//   the root carries an animator with the trigger "is_trigger";
//   child 0: image, the car picture; its child 0: image, a second layer of the picture,
//            black while the car is locked and white once it is owned;
//   child 1: the item's button (image and button), named "unlock" once the car is owned;
//            its child 0 is the buy face (child 0: the price label), its child 1 the equip face.
// The item keeps no record of its own: the picture's sprite names the car, and the button's
// name tells whether it is owned. Parts the template lacks are skipped.
#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class Node;
class Sprite;
class UiText;
}  // namespace platform

namespace Project::UI {

class GarageItem {
 public:
  // Every picture of the list is this tall, in canvas units; its width keeps the car's shape.
  static constexpr float kPictureHeight = 200;
  // The button's name once the car is owned; the template's own name must not contain it.
  static constexpr const char* kOwnedMark = "unlock";

  explicit GarageItem(platform::Node& node) : node_(node) {}

  platform::Node& node() const { return node_; }
  platform::Node* button_node() const;
  platform::Button* button() const;
  // The car's name: the name of the picture's sprite, or "" without one.
  std::string car_name() const;
  const std::shared_ptr<platform::Sprite>& car_sprite() const;
  bool owned() const;
  // The price as the buy face shows it, or "" without a price label.
  std::string price_shown() const;

  // Shows the car on both layers of the picture, sized to kPictureHeight by the sprite's
  // shape. A missing sprite, or one without height, leaves the size as it is.
  void ShowCar(const std::shared_ptr<platform::Sprite>& sprite) const;
  // The locked look: a black car and the price on the buy face.
  void ShowLocked(int price) const;
  // The owned look: marks the button as owned, shows the car in its colours and the equip
  // face on the equip background.
  void ShowOwned(const std::shared_ptr<platform::Sprite>& equip_bg) const;
  void PlayTrigger() const;

 private:
  platform::Image* picture() const;
  platform::Image* picture_layer() const;

  platform::Node& node_;
};

}  // namespace Project::UI
