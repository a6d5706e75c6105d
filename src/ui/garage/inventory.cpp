/*
 * Builds the garage's list, one item for each car picture that loads, and runs buying, equipping
 * and the random unlock on it. OnOpenInventory fills an empty list, has the gems reread and lets
 * CheckPrice decide which buttons work. Presses arrive through the listener set by ListenOnButton,
 * which is swapped once a car is owned. GemManager holds the gems and Game::Progress the owned and
 * equipped cars, while the item nodes mirror ownership, so a purchase must update all three.
 * Scrolling sets a target that LateUpdate glides to.
 */
#include "ui/garage/inventory.h"

#include <algorithm>
#include <string>

#include "game/cars/car_sprite.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/support/scene_random.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resource_folder.h"
#include "platform/resources/resource_name.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "ui/garage/garage_item.h"
#include "ui/hud/gem_manager.h"
#include "ui/menu/ui_manager.h"

namespace Project::UI {

using platform::Node;
using platform::Vec3;

namespace {

void ShowOnCar(const std::shared_ptr<platform::Sprite>& sprite) {
  Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance();
  if (!car) return;
  // The car and its shadow, child 0, take the same sprite, so the two keep matching.
  if (auto* body = car->node().GetComponent<platform::SpriteRenderer>()) body->sprite = sprite;
  if (Node* shadow = car->node().child(0))
    if (auto* renderer = shadow->GetComponent<platform::SpriteRenderer>()) renderer->sprite = sprite;
}

// The screen's width in pixels, brought to the units of the canvas the node is drawn on, so
// that a list spanning the screen centres an item whatever the screen's size.
float ScreenWidthInCanvasUnits(const Node& node) {
  const platform::UiSystem* ui = node.scene().services().ui;
  const float pixels = ui ? ui->screen_size().x : platform::UiSystem::kDefaultScreenSize.x;
  // The nearest canvas upwards with a positive scale counts: 1080 pixels at a scale of 1.5 are 720
  // units. With no such canvas the pixels are used as they are.
  for (const Node* at = &node; at; at = at->parent())
    if (const auto* canvas = at->GetComponent<platform::Canvas>(); canvas && canvas->scale_factor() > 0)
      return pixels / canvas->scale_factor();
  return pixels;
}

// A price below 0 would pay the player for buying.
std::string NotNegative(int price) {
  return price >= 0 ? "" : "must not be negative";
}

}  // namespace

int WalkToLockedItem(const std::vector<bool>& locked, int n) {
  // With nothing locked, an empty list included, the loop below would never end.
  if (std::find(locked.begin(), locked.end(), true) == locked.end()) return -1;
  const int count = static_cast<int>(locked.size());
  int index = 0;
  // The walk starts after index 0, wraps round and counts locked items only. For locked {true,
  // false, true} and n = 2 it passes 1, counts 2, then wraps and counts 0, which it returns. An n
  // below 1 counts as 1.
  for (int left = std::max(n, 1); left > 0;) {
    index = index + 1 < count ? index + 1 : 0;
    if (locked[static_cast<std::size_t>(index)]) --left;
  }
  return index;
}

Node* Inventory::content() const {
  return scroll ? scroll->content.get() : nullptr;
}

void Inventory::OnOpenInventory() {
  // A list that has items is kept as it is, so later openings do not add the cars twice.
  if (Node* list = content(); list && list->child_count() == 0) BuildList(*list);
  if (GemManager* gems = GemManager::instance()) gems->Reread();
  // Comes after the reread, because it compares the prices with the balance.
  CheckPrice();
}

void Inventory::BuildList(Node& list) {
  if (triangle_select) marker_ = &triangle_select.Instantiate(scene(), &node());
  const Game::Progress progress = Game::Progress::Of(*this);
  const std::string current_car = progress.equipped_car();
  for (const auto& sprite : LoadCars()) {
    const GarageItem item(item_template.Instantiate(scene(), &list));
    item.ShowCar(sprite);
    if (!progress.Owns(sprite->name())) {
      item.ShowLocked(buy_item_price);
      ListenOnButton(item, &Inventory::AskToBuy);
      continue;
    }
    item.ShowOwned(equip_bg);
    ListenOnButton(item, &Inventory::OnEquipItem);
    if (sprite->name() == current_car) {
      MarkEquipped(item.node());
      // The glide starts after a delay, by way of the routine.
      StartRoutine(ScrollToItem(&item.node()));
    }
  }
  // Still empty when the equipped car is not in the list or is not owned; the marker then has no
  // item to sit on and is hidden.
  if (!equipped_item_) {
    if (list.child_count() > 0)
      platform::LogNotice("the equipped car \"" + platform::PrintableName(current_car) +
                          "\" is no owned car of the garage; no car shows as equipped");
    if (marker_) marker_->SetActive(false);
  }
  if (auto* label = btn_unlock_random ? btn_unlock_random->node().child(1) : nullptr)
    if (auto* text = label->GetComponent<platform::UiText>())
      text->text = std::to_string(unlock_random_price);
}

std::vector<std::shared_ptr<platform::Sprite>> Inventory::LoadCars() const {
  const platform::ResourceFolder* resources = services().resources;
  if (!resources || !item_template) {
    platform::LogNotice("the garage has no resource folder or no item template; its list stays empty");
    return {};
  }
  std::vector<std::shared_ptr<platform::Sprite>> cars;
  // Names whose sprite does not load are left out, so BuildList can use each sprite without a null
  // test.
  for (const std::string& name : resources->ListFolder(Game::kCarFolder))
    if (auto sprite = Game::LoadCarSprite(resources, name)) cars.push_back(std::move(sprite));
  return cars;
}

void Inventory::ListenOnButton(const GarageItem& item, void (Inventory::*action)(Node&)) {
  platform::Button* button = item.button();
  if (!button) return;
  // Without this, a car just bought would keep its buying listener beside the equipping one.
  button->remove_all_listeners();
  // The listener sits on the button and may outlive this object, so it holds a Ref and tests it.
  // It does not hold the item, which is found from the selection at the press.
  button->add_listener([self = platform::Ref<Inventory>(this), action] {
    if (!self) return;
    if (UIManager* ui = UIManager::instance()) ui->PlayClick();
    if (Node* clicked = self->ClickedItem()) ((*self).*action)(*clicked);
  });
}

Node* Inventory::ClickedItem() const {
  const platform::UiSystem* ui = services().ui;
  Node* selected = ui ? ui->current_selected().get() : nullptr;
  Node* item = selected ? selected->parent() : nullptr;
  // The selected node is taken to be an item's button. Its parent counts only when it lies
  // directly in the list, so a selection elsewhere gives null.
  return item && item->parent() == content() ? item : nullptr;
}

void Inventory::MarkEquipped(Node& item) {
  // The equipped item hides its button, so it cannot be equipped again; OnEquipItem shows it once
  // another car takes over.
  if (Node* button = GarageItem(item).button_node()) button->SetActive(false);
  equipped_item_ = &item;
  if (Node* marker = marker_.get()) {
    marker->SetParent(&item, false);
    marker->set_local_position(kMarkerPosition);
    marker->SetActive(true);
  }
}

void Inventory::CheckPrice() {
  const int balance = Balance();
  bool any_locked = false;
  if (const Node* list = content()) {
    for (Node* child : list->children()) {
      const GarageItem item(*child);
      const bool owned = item.owned();
      any_locked = any_locked || !owned;
      // An owned car stays usable at any balance. With 100 gems and a price of 150, locked cars
      // are switched off and owned ones can still be equipped.
      const bool usable = owned || balance >= buy_item_price;
      if (usable) item.PlayTrigger();
      if (platform::Button* button = item.button()) button->interactable = usable;
    }
  }
  // Once off, the random unlock stays off for this scene: it is never switched back on here.
  if (balance >= unlock_random_price && any_locked) return;
  if (platform::Button* button = btn_unlock_random.get()) {
    button->interactable = false;
    if (auto* animator = button->node().GetComponent<platform::Animator>()) animator->set_enabled(false);
    // Set by hand, so the button does not stay at a scale the stopped animator may have left.
    button->node().set_local_scale({1, 1, 1});
  }
}

void Inventory::AskToBuy(Node& item) {
  const GarageItem car(item);
  // Nothing is paid until the question is answered for this button and the price it shows.
  if (Node* button = car.button_node(); button && question_.Answers(*button, car.price_shown()))
    OnBuyItem(item);
}

void Inventory::OnBuyItem(Node& item) {
  const GarageItem bought(item);
  // A car already owned is not charged a second time.
  if (bought.owned()) return;
  // Pay does not look at the balance: it relies on CheckPrice having switched off the buttons of
  // cars that cost too much, which is why that runs again after each purchase.
  Pay(buy_item_price);
  // Must come before CheckPrice, which reads ownership from the button's name and would otherwise
  // treat this car as still locked.
  bought.ShowOwned(equip_bg);
  Game::Progress::Of(*this).OwnCar(bought.car_name());
  ListenOnButton(bought, &Inventory::OnEquipItem);
  CheckPrice();
}

void Inventory::OnEquipItem(Node& item) {
  question_.PutAway();
  // The old button is shown before the new one is hidden, so the order also holds when both are
  // the same item.
  if (Node* previous = equipped_item_.get())
    if (Node* button = GarageItem(*previous).button_node()) button->SetActive(true);
  MarkEquipped(item);
  const GarageItem equipped(item);
  Game::Progress::Of(*this).EquipCar(equipped.car_name());
  ShowOnCar(equipped.car_sprite());
}

void Inventory::AskToUnlockRandom() {
  platform::Button* button = btn_unlock_random.get();
  const auto* price =
      button && button->node().child(1) ? button->node().child(1)->GetComponent<platform::UiText>() : nullptr;
  // Without a button there is nothing to put the question on, and the unlock goes ahead at once.
  if (!button || question_.Answers(button->node(), price ? price->text : std::to_string(unlock_random_price)))
    UnlockRandom();
}

void Inventory::UnlockRandom() {
  Node* list = content();
  std::vector<bool> locked;
  // Entry i stands for child i, so the index found by the walk can be used on the list directly. A
  // missing list leaves this empty, and the method returns before it uses the list.
  if (list)
    for (Node* child : list->children()) locked.push_back(!GarageItem(*child).owned());
  if (std::find(locked.begin(), locked.end(), true) == locked.end()) {
    // Every car is owned already: nothing to gain, so nothing is charged.
    CheckPrice();
    return;
  }
  Pay(unlock_random_price);
  // The walk counts locked cars only, so whatever number is drawn, it lands on a car the player
  // does not have yet.
  const int n = Game::CosmeticRandom(*this).Range(1, kMaxRandomSteps + 1);
  const GarageItem chosen(*list->child(WalkToLockedItem(locked, n)));
  chosen.ShowOwned(equip_bg);
  ListenOnButton(chosen, &Inventory::OnEquipItem);
  SetGlideTarget(chosen.node());
  Game::Progress::Of(*this).OwnCar(chosen.car_name());
  CheckPrice();
}

void Inventory::Close() {
  question_.PutAway();
  // This only triggers the animation; the node stays active until UnActive is called.
  if (auto* animator = node().GetComponent<platform::Animator>()) animator->SetTrigger("is_unactive");
}

void Inventory::UnActive() {
  node().SetActive(false);
}

// The item is held as a Ref because it may be gone when the wait is over.
platform::Routine Inventory::ScrollToItem(platform::Ref<Node> item) {
  co_await platform::WaitSeconds{kScrollDelay};
  if (item) SetGlideTarget(*item);
}

void Inventory::SetGlideTarget(const Node& item) {
  Node* list = content();
  if (!list) return;
  const float half_screen = 0.5f * ScreenWidthInCanvasUnits(*list);
  const auto* rect = list->GetComponent<platform::RectTransform>();
  const float width = rect ? rect->rect_size().x : 0;
  // Moving the list by half the screen less the item's x centres the item; the clamp keeps the
  // list between -width and 0. With a half screen of 360 and a width of 3000, an item at 1000
  // gives -640, while one at 200 would give 160 and is held at 0.
  const float x = std::clamp(half_screen - item.local_position().x, -width, 0.0f);
  new_content_local_pos_ = {x, list->local_position().y, 0};
  is_active_ = true;
}

void Inventory::LateUpdate() {
  if (!is_active_) return;
  Node* list = content();
  if (!list) {
    is_active_ = false;
    return;
  }
  const Vec3 at = list->local_position();
  const float distance = Vec3::Distance(at, new_content_local_pos_);
  // The speed falls with the distance, so the glide slows near its end, and the lower bound keeps
  // it from creeping.
  const float speed = std::clamp(2 * distance, kMinGlideSpeed, kMaxGlideSpeed);
  // The target lies in the plane z = 0, and so does every step.
  list->set_local_position(
      Vec3::MoveTowards({at.x, at.y, 0}, new_content_local_pos_, speed * services().time.delta));
  // The distance was measured before this frame's step, so the last step is still taken.
  if (distance < kGlideStopDistance) is_active_ = false;
}

int Inventory::Balance() const {
  const GemManager* gems = GemManager::instance();
  // Without a GemManager the balance counts as 0, so only what costs nothing can be had.
  return gems ? gems->value() : 0;
}

void Inventory::Pay(int price) const {
  if (GemManager* gems = GemManager::instance()) gems->Add(-price);
}

void Inventory::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<Inventory>("Inventory")
      .Field("scroll", &Inventory::scroll, Required)
      .Field("item_template", &Inventory::item_template, Required)
      .Field("triangle_select", &Inventory::triangle_select, Required)
      .Field("buy_item_price", &Inventory::buy_item_price, NotNegative)
      .Field("unlock_random_price", &Inventory::unlock_random_price, NotNegative)
      .Field("equip_bg", &Inventory::equip_bg, Required)
      .Field("btn_unlock_random", &Inventory::btn_unlock_random, Required);
}

}  // namespace Project::UI
