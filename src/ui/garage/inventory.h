#pragma once
// The garage: every car of the game in a horizontal list, bought for gems at a fixed price or
// one locked car unlocked at random for a price of its own, and equipped on the player's car.
// It sits on the garage panel, whose animator plays "is_active" (fired by the menu) and
// "is_unactive". What is owned and equipped is kept in the player's progress.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "ui/garage/inventory_panel.h"
#include "ui/garage/spend_question.h"

namespace platform {
class ComponentRegistry;
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace platform

namespace Project::UI {

class GarageItem;

class Inventory : public platform::Behaviour, public InventoryPanel {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set content.
  platform::Ref<platform::ScrollView> scroll;  // its content holds one car item per car
  platform::Template item_template;            // one car item (see garage_item.h)
  platform::Template triangle_select;          // the marker over the equipped car
  int buy_item_price = 300;
  int unlock_random_price = 200;
  std::shared_ptr<platform::Sprite> equip_bg;         // an owned car's button
  platform::Ref<platform::Button> btn_unlock_random;  // child 1: its price label; an animator

  // Builds the list on the first opening in a scene, then checks the prices.
  void OnOpenInventory() override;
  // Makes the buttons interactable as far as the balance reaches.
  void CheckPrice();
  // The click actions of a locked and of an owned car item.
  void OnBuyItem(platform::Node& item);
  void OnEquipItem(platform::Node& item);
  // Charges the random unlock's price and gains one locked car chosen at random.
  void UnlockRandom();
  // The random-unlock button: it asks first, and unlocks when asked again.
  void AskToUnlockRandom();
  // Plays the panel's closing animation.
  void Close();
  void UnActive();
  // After a short wait, glides the list so that the item comes into view.
  platform::Routine ScrollToItem(platform::Ref<platform::Node> item);

  // The glide under way, and where it goes (the content's local position).
  bool isActive() const { return is_active_; }
  platform::Vec3 new_content_local_pos() const { return new_content_local_pos_; }
  // The selection marker, once the list is built.
  platform::Node* marker() const { return marker_.get(); }
  // The question a buying button asks before it spends.
  const SpendQuestion& question() const { return question_; }

  void LateUpdate() override;

  static constexpr float kScrollDelay = 0.2f;
  static constexpr platform::Vec3 kMarkerPosition{0, 150, 0};
  // The random unlock walks to the n-th locked car, n drawn from 1 to this.
  static constexpr int kMaxRandomSteps = 9;
  // The glide's speed follows twice the distance left, within these bounds (canvas units per
  // second), and stops once it is this close.
  static constexpr float kMinGlideSpeed = 1000;
  static constexpr float kMaxGlideSpeed = 10000;
  static constexpr float kGlideStopDistance = 10;

 private:
  platform::Node* content() const;
  void BuildList(platform::Node& content);
  std::vector<std::shared_ptr<platform::Sprite>> LoadCars() const;
  // Replaces the button's click listeners by one that runs the action on the clicked item.
  void ListenOnButton(const GarageItem& item, void (Inventory::*action)(platform::Node&));
  // The car item whose button was clicked last, if it belongs to this list.
  platform::Node* ClickedItem() const;
  void MarkEquipped(platform::Node& item);
  // A locked car's button: it asks first, and buys when asked again.
  void AskToBuy(platform::Node& item);
  void SetGlideTarget(const platform::Node& item);
  int Balance() const;
  // Pays for a car out of the balance.
  void Pay(int price) const;

  SpendQuestion question_;
  platform::Ref<platform::Node> marker_;
  platform::Ref<platform::Node> equipped_item_;
  platform::Vec3 new_content_local_pos_;
  bool is_active_ = false;
};

// The random unlock's walk over the list, given which items are locked: from index 0 it
// steps to the next item (wrapping from the last to 0) and stops on the n-th locked item it
// meets (n from 1). -1 when no item is locked.
int WalkToLockedItem(const std::vector<bool>& locked, int n);

}  // namespace Project::UI
