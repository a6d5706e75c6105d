/*
 * Drives the garage panel through a whole test scene and checks the car list, prices, equipping,
 * the random unlock and closing. A test first puts cars and gems into the store, then starts a
 * scene over that same store, opens the garage and acts on it through clicks or direct calls.
 * Results are read from two sides: the scene's nodes, by way of item wrappers, and the stored
 * progress, which shares the store with the scene. The order matters, because starting the scene
 * runs its first frame and then forgets the writes and notices gathered so far, so later checks
 * see only what the garage did. The walk that picks a random car is also tested alone, as a plain
 * function.
 */
#include "ui/garage/inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/support/scene_random.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/random_streams.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resource_folder.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "support/game/race_scene.h"
#include "support/game/stored_progress.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scratch_dir.h"
#include "support/scene_services.h"
#include "support/test_engine.h"
#include "support/ui/interface_support.h"
#include "support/ui/named_triggers.h"
#include "ui/garage/garage_item.h"
#include "ui/hud/gem_manager.h"
#include "ui/menu/close_panel.h"

namespace garage_test {

namespace fs = std::filesystem;
using platform::Node;
using platform::Vec3;
using Project::Game::PlayerBehaviour;
using Project::Game::Progress;
using Project::UI::GarageItem;
using Project::UI::Inventory;
using Project::UI::WalkToLockedItem;

// Item counts and loops over the game's own folder use this number, so a picture added there or
// taken away must be matched here.
constexpr int kGameCars = 10;  // the pictures in assets/resources/Textures/Car
constexpr float kFrame = 1.0f / 60;

// A car folder of a test's own: copies of one of the game's car pictures under the names given.
class CarFolder {
 public:
  // Every car gets the same picture, so only the file names tell them apart, and a car's name is
  // its file name without the extension. Names must differ, because copy_file fails when the
  // target already exists. resources_ is constructed before this body runs, over a directory that
  // is still empty.
  explicit CarFolder(std::initializer_list<const char*> names) {
    const fs::path picture = fs::path(DRIFT_SOURCE_ASSET_DIR) / "resources/Textures/Car/1azure.png";
    const fs::path cars = dir_.path() / "Textures/Car";
    fs::create_directories(cars);
    for (const char* name : names) fs::copy_file(picture, cars / (std::string(name) + ".png"));
  }
  platform::ResourceFolder& resources() { return resources_; }

 private:
  // Must stay above resources_, whose initializer asks it for the path. Destruction runs the other
  // way round, so the resource folder goes before its directory.
  test_support::ScratchDir dir_;
  platform::ResourceFolder resources_{dir_.path()};
};

// The 100 x 100 default is relied on: the test of pictures without a usable sprite expects exactly
// that size to be left alone.
platform::RectTransform& AddRect(Node& node, platform::Vec2 size = {100, 100}) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.size = size;
  return rect;
}

// A car item in the child layout the garage fills in, as the game's item template has it.
platform::Template ItemTemplate() {
  // The order of the children is part of the contract, since the tests reach them by index:
  // picture, then its layer; button, then "buy" with the price inside, then "equip". The width of
  // 230 also enters the glide target worked out further down.
  return platform::Template::FromFunction("car item", [](platform::Scene& s) -> Node& {
    Node& item = s.CreateNode("item");
    AddRect(item, {230, 380});
    item.AddComponent<platform::Animator>().controller = test_support::TriggerController();
    Node& picture = s.CreateNode("picture", &item);
    AddRect(picture);
    picture.AddComponent<platform::Image>();
    Node& layer = s.CreateNode("layer", &picture);
    AddRect(layer);
    layer.AddComponent<platform::Image>();
    Node& button = s.CreateNode("button", &item);
    AddRect(button, {180, 72});
    button.AddComponent<platform::Image>();
    button.AddComponent<platform::Button>();
    Node& buy = s.CreateNode("buy", &button);
    s.CreateNode("price", &buy).AddComponent<platform::UiText>();
    // A new item shows "buy" and hides "equip"; gaining the car swaps the two.
    s.CreateNode("equip", &button).SetActive(false);
    return item;
  });
}

platform::Template MarkerTemplate() {
  return platform::Template::FromFunction("marker", [](platform::Scene& s) -> Node& {
    Node& marker = s.CreateNode("marker");
    AddRect(marker, {48, 36});
    return marker;
  });
}

// The menu's side of the garage: the player's car with its shadow, the gem counter, and a
// canvas with the garage panel laid out as the game's content lays it out (a list as wide as
// the 720-unit screen, hanging from its left edge). Nothing has had its first frame yet.
class GarageScene : protected test_support::SceneServices {
 public:
  GarageScene(platform::PrefStore& store, platform::ResourceFolder& folder, std::uint64_t seed = 7)
      : SceneServices(kPrefs | kResources | kUi | kAnimation | kRandom, &store, &folder) {
    // Seeded before Build, so a test can make a second set of streams from the same seed and
    // foretell the garage's draw. Build is called from the body because the member initializers
    // have run by then: equip_bg exists, and the null defaults cannot overwrite the pointers Build
    // sets.
    random.Seed(seed);
    Build(t.scene());
  }

  void Open() { inventory->OnOpenInventory(); }
  int ItemCount() const { return content->child_count(); }
  // A wrapper over the row's child, made anew on each call. The result is dereferenced unchecked,
  // so the index must lie within 0 and ItemCount() - 1; the -1 that IndexOf gives for an unknown
  // car must not be passed on.
  GarageItem Item(int index) const { return GarageItem(*content->child(index)); }
  platform::Button* ItemButton(int index) const { return Item(index).button(); }
  // Reads the button's own flag only, so it says nothing about whether a parent is hidden.
  bool ButtonShown(int index) const { return Item(index).button_node()->active_self(); }
  void Click(int index) const { ItemButton(index)->Click(); }
  int IndexOf(const std::string& car) const {
    for (int i = 0; i < ItemCount(); ++i)
      if (Item(i).car_name() == car) return i;
    return -1;
  }
  const std::shared_ptr<platform::Sprite>& CarSprite() const {
    return car->node().GetComponent<platform::SpriteRenderer>()->sprite;
  }
  // The shadow is found as the car's first child, which is how Build lays it out.
  const std::shared_ptr<platform::Sprite>& ShadowSprite() const {
    return car->node().child(0)->GetComponent<platform::SpriteRenderer>()->sprite;
  }
  // Runs frames for about that many seconds of frame time.
  void Run(float seconds) { t.Frames(static_cast<int>(seconds / kFrame) + 1, kFrame); }

 private:
  // Builds the nodes first and fills in the inventory's fields last, once everything they point at
  // exists. That is in time because the caller runs the first frame only after construction.
  void Build(platform::Scene& s) {
    Node& car_node = s.CreateNode("car");
    car_node.AddComponent<platform::SpriteRenderer>();
    s.CreateNode("shadow", &car_node).AddComponent<platform::SpriteRenderer>();
    car = &car_node.AddComponent<PlayerBehaviour>();
    gems = &s.CreateNode("gems").AddComponent<Project::UI::GemManager>();

    Node& canvas = s.CreateNode("canvas");
    canvas.AddComponent<platform::Canvas>();
    garage = &s.CreateNode("garage", &canvas);
    AddRect(*garage, {0, 0}).stretch = true;
    garage_anim = &garage->AddComponent<platform::Animator>();
    // The states carry the triggers' names, so a test learns which trigger the garage fired by
    // reading the current state.
    garage_anim->controller = test_support::NamedTriggers({"is_active", "is_unactive"});
    inventory = &garage->AddComponent<Inventory>();

    Node& viewport = s.CreateNode("scroll", garage);
    auto& band = AddRect(viewport, {0, 420});
    band.stretch = true;
    band.pivot = {0, 0.5f};
    content = &s.CreateNode("content", &viewport);
    auto& row_rect = AddRect(*content, {0, 400});
    // With anchor and pivot both on the left edge, the row's local x is the offset of its start
    // from the left of the screen: 0 shows the first car, and negative values move the row left.
    row_rect.anchor = row_rect.pivot = {0, 0.5f};
    auto& row = content->AddComponent<platform::RowLayout>();
    // Padding and spacing set where each car sits: the centre of item i is 40 + i * (230 + 24) +
    // 115. The glide test repeats these numbers, so change them together.
    row.padding = 40;
    row.spacing = 24;
    auto& scroll = viewport.AddComponent<platform::ScrollView>();
    scroll.content = content;

    unlock = &s.CreateNode("random unlock", garage);
    AddRect(*unlock, {470, 130});
    unlock_anim = &unlock->AddComponent<platform::Animator>();
    // With no triggers there is only the "idle" state; the tests ask only whether this animator is
    // enabled.
    unlock_anim->controller = test_support::NamedTriggers({});
    unlock_button = &unlock->AddComponent<platform::Button>();
    s.CreateNode("label", unlock).AddComponent<platform::UiText>().text = "UNLOCK RANDOM";
    // The inventory is not handed this text, yet the first opening expects it to read "200". The
    // garage finds it by itself, so keep the button's children as they are.
    unlock_price = &s.CreateNode("price", unlock).AddComponent<platform::UiText>();

    inventory->scroll = &scroll;
    inventory->item_template = ItemTemplate();
    inventory->triangle_select = MarkerTemplate();
    inventory->equip_bg = equip_bg;
    inventory->btn_unlock_random = unlock_button;
  }

 public:
  test_support::TestEngine t{*this};
  std::shared_ptr<platform::Sprite> equip_bg = test_support::MakeSprite("equip_bg", 20, 8);
  // This pointer and the ones below are borrowed from the scene inside t and are set by Build.
  PlayerBehaviour* car = nullptr;
  Project::UI::GemManager* gems = nullptr;
  Node* garage = nullptr;
  platform::Animator* garage_anim = nullptr;
  Inventory* inventory = nullptr;
  Node* content = nullptr;
  Node* unlock = nullptr;
  platform::Animator* unlock_anim = nullptr;
  platform::Button* unlock_button = nullptr;
  platform::UiText* unlock_price = nullptr;
};

// The scene and progress work on the same prefs, so a test can prepare the store and check what
// was saved without going through the interface. scene_ is declared last and therefore destroyed
// first, before the store and the game's car folder it was built over.
class Garage : public ::testing::Test {
 protected:
  // The scene over the store as it stands, after its first frame.
  GarageScene& Start(platform::ResourceFolder& resources) {
    scene_.emplace(prefs, resources);
    scene_->t.Frame(kFrame);
    // Setting up with AddGems and the first frame may write to the store; clearing here lets a
    // test that expects no writes count from this point.
    prefs.int_writes.clear();
    notices.Clear();  // the car's own, about a damaged store
    return *scene_;
  }
  GarageScene& StartWithGameCars() { return Start(game_cars_); }

  test_support::NoticeCapture notices;
  test_support::CountingPrefStore prefs;
  Progress progress{&prefs};

 private:
  platform::ResourceFolder game_cars_{DRIFT_SOURCE_ASSET_DIR "/resources"};
  std::optional<GarageScene> scene_;
};

// --- The list ---------------------------------------------------------------------------------

TEST_F(Garage, FirstOpeningListsEveryCarInFolderOrderWithOnlyTheDefaultOwned) {
  // Nothing has been stored, so the default car being owned and equipped comes from the code's own
  // defaults.
  GarageScene& g = StartWithGameCars();
  g.Open();
  ASSERT_EQ(g.ItemCount(), kGameCars);
  EXPECT_EQ(g.Item(0).car_name(), "0default");
  EXPECT_EQ(g.Item(9).car_name(), "9buggy");

  const GarageItem owned = g.Item(0);
  EXPECT_TRUE(owned.owned());
  EXPECT_EQ(owned.button_node()->GetComponent<platform::Image>()->sprite, g.equip_bg);
  EXPECT_FALSE(g.ButtonShown(0));  // the equipped car shows the marker instead
  EXPECT_EQ(g.inventory->marker()->parent(), &owned.node());
  EXPECT_EQ(g.inventory->marker()->local_position(), Inventory::kMarkerPosition);

  const GarageItem locked = g.Item(4);
  EXPECT_FALSE(locked.owned());
  // The layer over the picture carries the locked look: black while the car is locked, white once
  // it is owned.
  EXPECT_EQ(locked.node().child(0)->child(0)->GetComponent<platform::Image>()->tint,
            platform::Color::Black());
  EXPECT_EQ(locked.button_node()->child(0)->child(0)->GetComponent<platform::UiText>()->text, "300");
  EXPECT_TRUE(locked.button_node()->child(0)->active_self());
  EXPECT_FALSE(locked.button_node()->child(1)->active_self());
  EXPECT_EQ(g.unlock_price->text, "200");
  EXPECT_TRUE(notices.notices().empty());
}

TEST_F(Garage, PicturesKeepTheCarsShapeAtAFixedHeight) {
  GarageScene& g = StartWithGameCars();
  g.Open();
  // The game's cars are 40 x 72 pixels.
  for (Node* picture : {g.Item(2).node().child(0), g.Item(2).node().child(0)->child(0)}) {
    // The height is fixed at 200 and the width follows the picture, 200 * 40 / 72, about 111.1.
    // The float comes first in the product; 40 / 72 on its own would be integer division and give
    // 0. The loop covers the picture and its layer, which must keep the same size to overlap.
    EXPECT_FLOAT_EQ(picture->GetComponent<platform::RectTransform>()->size.x, 200.0f * 40 / 72);
    EXPECT_FLOAT_EQ(picture->GetComponent<platform::RectTransform>()->size.y, 200.0f);
  }
}

TEST_F(Garage, PictureWithoutASpriteOrWithoutHeightKeepsItsSize) {
  GarageScene& g = StartWithGameCars();
  // The item is made straight from the template, without opening the garage, so ShowCar is the
  // only thing that could have changed the sizes.
  Node& item = ItemTemplate().Instantiate(g.t.scene());
  const auto* picture = item.child(0)->GetComponent<platform::RectTransform>();
  const auto* layer = item.child(0)->child(0)->GetComponent<platform::RectTransform>();
  // Two ways to have no height to divide by: no sprite at all, and a sprite without a texture.
  for (const auto& sprite :
       {std::shared_ptr<platform::Sprite>(), std::make_shared<platform::Sprite>("no pixels", nullptr)}) {
    GarageItem(item).ShowCar(sprite);
    EXPECT_EQ(picture->size, platform::Vec2(100, 100));
    EXPECT_EQ(layer->size, platform::Vec2(100, 100));
  }
}

TEST_F(Garage, SecondOpeningNeitherRebuildsNorScrollsAgain) {
  // The equipped car is far down the row, so the first opening really has somewhere to glide; a
  // second glide would then show as a move away from -5.
  test_support::StoreCars(prefs, "0default,7formula", "7formula");
  GarageScene& g = StartWithGameCars();
  g.Open();
  g.Run(2);
  ASSERT_FALSE(g.inventory->isActive());
  // A copy of the child pointers, so the later comparison is about the same nodes and not merely
  // equally many of them.
  std::vector<Node*> items(g.content->children());
  Node* marker = g.inventory->marker();
  g.content->set_local_position({-5, 0, 0});  // where the player dragged it

  g.Open();
  g.Run(2);
  EXPECT_EQ(g.content->children(), items);
  EXPECT_EQ(g.inventory->marker(), marker);
  EXPECT_EQ(g.content->local_position(), Vec3(-5, 0, 0));
}

TEST_F(Garage, OpeningGlidesTheListToTheEquippedCar) {
  test_support::StoreCars(prefs, "0default,7formula", "7formula");
  GarageScene& g = StartWithGameCars();
  g.Open();
  // Two frames are taken off because Run adds one, which leaves the clock just short of the delay.
  g.Run(Inventory::kScrollDelay - 2 * kFrame);
  // isActive() tells whether the list is gliding, not whether the panel is open; the panel is open
  // here and it is still false.
  EXPECT_FALSE(g.inventory->isActive());
  const float before = g.content->local_position().x;
  while (!g.inventory->isActive()) g.t.Frame(kFrame);

  // Item 7's centre sits 40 + 7 * (230 + 24) + 115 units into the row; half the screen is 360.
  const float target = 360.0f - (40 + 7 * 254 + 115);
  // The centre of item 7 is 40 + 1778 + 115 = 1933, so the row has to stand at 360 - 1933 = -1573
  // to bring it to the middle.
  EXPECT_FLOAT_EQ(g.inventory->new_content_local_pos().x, target);
  EXPECT_FLOAT_EQ(g.inventory->new_content_local_pos().y, g.content->local_position().y);
  // The first step goes at twice the distance per second.
  EXPECT_NEAR(g.content->local_position().x, before - 2 * (before - target) * kFrame, 1e-3);

  g.Run(2);
  EXPECT_FALSE(g.inventory->isActive());
  EXPECT_FLOAT_EQ(g.content->local_position().x, target);
  EXPECT_EQ(g.content->local_position().z, 0.0f);
}

TEST_F(Garage, GlideTargetStaysWithinTheRow) {
  // Centring item 0 would ask for 360 - (40 + 115) = 205, which would open a gap left of the first
  // car, so the target has to be held at 0.
  GarageScene& g = StartWithGameCars();
  g.Open();
  g.Run(2);
  // The default car is first: the row cannot move right of its start.
  EXPECT_FLOAT_EQ(g.content->local_position().x, 0.0f);
}

// --- Prices -----------------------------------------------------------------------------------

struct PriceCase {
  int balance;
  bool can_buy;
  bool can_unlock;
};

class PriceRules : public Garage, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceRules, ButtonsAreInteractableAsFarAsTheBalanceReaches) {
  const PriceCase c = GetParam();
  // Added before the scene starts, to a store that holds no gems yet, so the balance is exactly
  // the number in the case.
  progress.AddGems(c.balance);
  GarageScene& g = StartWithGameCars();
  g.Open();
  // The animators take up a fired trigger during a frame, so their states can be read only after
  // this one.
  g.t.Frame(kFrame);
  // The default car is owned, so its button works at any balance, even at 199 where nothing can be
  // bought.
  EXPECT_TRUE(g.ItemButton(0)->interactable);
  EXPECT_EQ(g.Item(0).node().GetComponent<platform::Animator>()->current_state(), "is_trigger");
  for (int i = 1; i < kGameCars; ++i) {
    EXPECT_EQ(g.ItemButton(i)->interactable, c.can_buy) << i;
    EXPECT_EQ(g.Item(i).node().GetComponent<platform::Animator>()->current_state(),
              c.can_buy ? "is_trigger" : "idle")
        << i;
  }
  EXPECT_EQ(g.unlock_button->interactable, c.can_unlock);
  EXPECT_EQ(g.unlock_anim->enabled(), c.can_unlock);
}

// The balances stand on both sides of each price: 199 and 200 around the random unlock, 299 and
// 300 around a chosen car.
INSTANTIATE_TEST_SUITE_P(DefaultPrices, PriceRules,
                         ::testing::Values(PriceCase{199, false, false}, PriceCase{200, false, true},
                                           PriceCase{250, false, true}, PriceCase{299, false, true},
                                           PriceCase{300, true, true}));

TEST_F(Garage, BuyingWithExactlyThePriceGainsTheCarWithoutEquippingIt) {
  progress.AddGems(300);
  GarageScene& g = StartWithGameCars();
  g.Open();
  const int taxi = g.IndexOf("3taxi");
  g.Click(taxi);

  // The counter on screen and the stored balance are checked separately, since either could be
  // left behind.
  EXPECT_EQ(g.gems->value(), 0);
  EXPECT_EQ(progress.gems(), 0);
  EXPECT_EQ(progress.owned_cars(), "0default,3taxi");
  EXPECT_EQ(progress.equipped_car(), "0default");
  const GarageItem bought = g.Item(taxi);
  EXPECT_TRUE(bought.owned());
  // The template names this node "button"; gaining the car renames it.
  EXPECT_EQ(bought.button_node()->name(), "unlock");
  EXPECT_EQ(bought.node().child(0)->child(0)->GetComponent<platform::Image>()->tint,
            platform::Color::White());
  EXPECT_EQ(bought.button_node()->GetComponent<platform::Image>()->sprite, g.equip_bg);
  EXPECT_FALSE(bought.button_node()->child(0)->active_self());
  EXPECT_TRUE(bought.button_node()->child(1)->active_self());
  EXPECT_TRUE(g.ItemButton(taxi)->interactable);
  EXPECT_FALSE(g.ItemButton(g.IndexOf("4police"))->interactable);  // nothing left to pay with
  EXPECT_EQ(g.inventory->marker()->parent(), &g.Item(0).node());
  EXPECT_EQ(g.CarSprite()->name(), "0default");

  // Its button equips from now on.
  g.Click(taxi);
  EXPECT_EQ(progress.equipped_car(), "3taxi");
  // A second charge would show here: the same button that bought the car now equips it and costs
  // nothing.
  EXPECT_EQ(g.gems->value(), 0);
}

// --- Equipping --------------------------------------------------------------------------------

TEST_F(Garage, EquippingShowsTheCarOnThePlayerAndMovesTheMarker) {
  test_support::StoreCars(prefs, "0default,3taxi", "0default");
  GarageScene& g = StartWithGameCars();
  g.Open();
  const int taxi = g.IndexOf("3taxi");
  ASSERT_TRUE(g.ButtonShown(taxi));
  g.Click(taxi);

  EXPECT_EQ(progress.equipped_car(), "3taxi");
  // Compares pointers, so the player and the shadow must show the very sprite the item holds and
  // not an equal copy.
  EXPECT_EQ(g.CarSprite(), g.Item(taxi).car_sprite());
  EXPECT_EQ(g.ShadowSprite(), g.Item(taxi).car_sprite());
  EXPECT_EQ(g.inventory->marker()->parent(), &g.Item(taxi).node());
  EXPECT_EQ(g.inventory->marker()->local_position(), Inventory::kMarkerPosition);
  EXPECT_FALSE(g.ButtonShown(taxi));
  EXPECT_TRUE(g.ButtonShown(0));
}

TEST_F(Garage, OnlyTheCarNamedExactlyByTheStoreIsEquipped) {
  CarFolder cars{"0default", "0default2", "1azure"};
  // "0default" is the beginning of "0default2", so matching by part of a name would take the first
  // car for the equipped one.
  test_support::StoreCars(prefs, "0default,0default2", "0default2");
  GarageScene& g = Start(cars.resources());
  g.Open();
  EXPECT_TRUE(g.ButtonShown(0));
  EXPECT_FALSE(g.ButtonShown(1));
  EXPECT_EQ(g.inventory->marker()->parent(), &g.Item(1).node());
}

struct DamagedCase {
  const char* owncars;
  const char* currentcar;
};

class DamagedStore : public Garage, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStore, GarageOpensWithoutAMarkerAndEquippingStillWorks) {
  test_support::StoreCars(prefs, GetParam().owncars, GetParam().currentcar);
  GarageScene& g = StartWithGameCars();
  g.Open();
  ASSERT_EQ(g.ItemCount(), kGameCars);
  EXPECT_FALSE(g.inventory->marker()->active_self());
  // Start has already dropped the notices from the first frame, so this single one comes from
  // opening the garage.
  EXPECT_EQ(notices.notices().size(), 1u);
  int first_owned = -1;
  for (int i = 0; i < kGameCars; ++i) {
    if (!g.Item(i).owned()) continue;
    // With no car equipped, no owned car gives up its button to the marker, so each of them can be
    // chosen to repair the store.
    EXPECT_TRUE(g.ButtonShown(i)) << i;
    if (first_owned < 0) first_owned = i;
  }
  ASSERT_GE(first_owned, 0);

  g.Click(first_owned);
  EXPECT_TRUE(g.inventory->marker()->active_self());
  EXPECT_EQ(g.inventory->marker()->parent(), &g.Item(first_owned).node());
  EXPECT_EQ(progress.equipped_car(), g.Item(first_owned).car_name());
  EXPECT_EQ(g.CarSprite(), g.Item(first_owned).car_sprite());
}

// The equipped entry names an unknown car, is empty, names a car that is not owned, or holds a
// whole list where one name belongs. In each case at least one car is owned, which the test needs
// for its click.
INSTANTIATE_TEST_SUITE_P(NoCarEquipped, DamagedStore,
                         ::testing::Values(DamagedCase{"0default", "nothing"}, DamagedCase{"0default", ""},
                                           DamagedCase{"1azure", "0default"},
                                           DamagedCase{"0default,1azure", "0default,1azure"}));

// --- The random unlock ------------------------------------------------------------------------

TEST(RandomUnlockWalk, WithTheFirstOfThreeOwnedOddStepsTakeTheSecondAndEvenTheThird) {
  // True marks a locked car. The walk starts at index 0 and goes round, so with {false, true,
  // true} one step lands on 1, two on 2, and three wrap past the owned car back to 1.
  for (int n = 1; n <= Inventory::kMaxRandomSteps; ++n)
    EXPECT_EQ(WalkToLockedItem({false, true, true}, n), n % 2 == 1 ? 1 : 2) << n;
}

TEST(RandomUnlockWalk, StepsOverOwnedCarsAndWrapsRound) {
  // The walk moves before it looks, so index 0, though locked, comes after index 2. Owned cars are
  // passed without using up a step.
  const std::vector<bool> locked{true, false, true, false};  // met in the order 2, 0, 2, 0...
  EXPECT_EQ(WalkToLockedItem(locked, 1), 2);
  EXPECT_EQ(WalkToLockedItem(locked, 2), 0);
  EXPECT_EQ(WalkToLockedItem(locked, 3), 2);
  // With nothing locked, or no cars at all, there is nowhere to stop and the answer is -1.
  EXPECT_EQ(WalkToLockedItem({false, false, false}, 4), -1);
  EXPECT_EQ(WalkToLockedItem({}, 1), -1);
}

TEST(RandomUnlock, TakesTheCarTheScenesDrawWalksTo) {
  test_support::NoticeCapture notices;
  CarFolder cars{"0default", "1azure", "2lime"};
  std::set<int> picked;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    // A fresh store for each seed, so each round begins with only the default car owned and
    // exactly the price of one unlock. The scene is declared after the store and so is destroyed
    // before it.
    platform::MemoryPrefStore prefs;
    Progress progress(&prefs);
    progress.AddGems(200);
    GarageScene g(prefs, cars.resources(), seed);
    g.t.Frame(kFrame);
    g.Open();
    // The garage draws from the scene's cosmetic stream, never the road's.
    platform::RandomStreams streams(seed);
    platform::Random& same_draw =
        streams.stream(static_cast<std::size_t>(Project::Game::RandomStream::kCosmetic));
    // Repeats the garage's draw on a stream with the same seed. This holds only while the bounds
    // are the same and nothing else in the scene has drawn from the cosmetic stream before the
    // unlock.
    const int expected = same_draw.Range(1, Inventory::kMaxRandomSteps + 1) % 2 == 1 ? 1 : 2;
    g.inventory->UnlockRandom();

    EXPECT_TRUE(g.Item(expected).owned()) << seed;
    // 3 - expected is the other locked car: 2 for 1, and 1 for 2.
    EXPECT_FALSE(g.Item(3 - expected).owned()) << seed;
    EXPECT_EQ(progress.owned_cars(), "0default," + g.Item(expected).car_name());
    EXPECT_EQ(progress.equipped_car(), "0default");  // not equipped
    EXPECT_TRUE(g.inventory->isActive());            // gliding to it at once
    picked.insert(expected);
  }
  EXPECT_EQ(picked.size(), 2u);  // both parities were drawn
}

TEST_F(Garage, RandomUnlockAt250LeavesTooLittleForAnotherOne) {
  progress.AddGems(250);
  GarageScene& g = StartWithGameCars();
  g.Open();
  // Switching the animator off would freeze the button at whatever size the pulse had reached, so
  // the garage has to set the scale back to 1 itself.
  g.unlock->set_local_scale({1.06f, 1.06f, 1});  // mid-pulse
  g.inventory->UnlockRandom();

  EXPECT_EQ(g.gems->value(), 50);
  EXPECT_EQ(progress.gems(), 50);
  EXPECT_FALSE(g.unlock_button->interactable);
  EXPECT_FALSE(g.unlock_anim->enabled());
  EXPECT_EQ(g.unlock->local_scale(), Vec3(1, 1, 1));
  int owned = 0;
  for (int i = 0; i < kGameCars; ++i) owned += g.Item(i).owned() ? 1 : 0;
  EXPECT_EQ(owned, 2);

  // A richer balance later in the same scene does not switch it back on.
  g.gems->Add(950);
  g.Open();
  EXPECT_FALSE(g.unlock_button->interactable);
}

TEST_F(Garage, WithEveryCarOwnedTheRandomUnlockIsOffAndChargesNothing) {
  CarFolder cars{"0default", "1azure", "2lime"};
  test_support::StoreCars(prefs, "0default,1azure,2lime", "0default");
  // Far more than any price, so a lack of gems cannot be what keeps the button off.
  progress.AddGems(10000);
  GarageScene& g = Start(cars.resources());
  g.Open();
  EXPECT_FALSE(g.unlock_button->interactable);

  // Called directly, past the disabled button, to show that the method itself refuses when there
  // is no car to give.
  g.inventory->UnlockRandom();
  EXPECT_EQ(g.gems->value(), 10000);
  EXPECT_EQ(prefs.writes(), 0) << "no gems are charged";
  EXPECT_EQ(progress.owned_cars(), "0default,1azure,2lime");
}

TEST_F(Garage, RandomUnlockStaysOnWhileACarIsLockedHoweverTheListIsWritten) {
  CarFolder cars{"0default", "1azure", "2lime"};
  // Three entries for three cars: counting entries would wrongly conclude that every car is owned,
  // while "2lime" is still locked.
  test_support::StoreCars(prefs, "0default,,1azure", "0default");  // three entries, one of them empty
  progress.AddGems(1000);
  GarageScene& g = Start(cars.resources());
  g.Open();
  EXPECT_TRUE(g.unlock_button->interactable);

  g.inventory->UnlockRandom();
  EXPECT_TRUE(g.Item(2).owned());
  // The new name is appended to the stored text as it stands, and the empty entry is kept.
  EXPECT_EQ(progress.owned_cars(), "0default,,1azure,2lime");
  // 800 gems are left here, so the button is off for want of cars and not of gems.
  EXPECT_FALSE(g.unlock_button->interactable);  // nothing left to unlock
}

// --- Closing ----------------------------------------------------------------------------------

TEST_F(Garage, CloseAsksForTheClosingAnimationAndUnActiveHidesThePanel) {
  GarageScene& g = StartWithGameCars();
  g.Open();
  g.inventory->Close();
  g.t.Frame(kFrame);
  EXPECT_EQ(g.garage_anim->current_state(), "is_unactive");
  EXPECT_TRUE(g.garage->active_self());
  g.inventory->UnActive();
  EXPECT_FALSE(g.garage->active_self());
}

TEST_F(Garage, BackKeyClosesTheOpenGarageAndNothingOnceItIsHidden) {
  GarageScene& g = StartWithGameCars();
  g.Open();
  // The result tells whether there was an open panel to close, which is why the same call gives
  // false once the garage is hidden.
  EXPECT_TRUE(Project::UI::CloseOpenPanel(g.t.scene()));
  g.t.Frame(kFrame);
  EXPECT_EQ(g.garage_anim->current_state(), "is_unactive");

  g.inventory->UnActive();
  EXPECT_FALSE(Project::UI::CloseOpenPanel(g.t.scene()));
}

}  // namespace garage_test
