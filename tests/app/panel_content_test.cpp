// The garage and the settings panel as the game's content files make them: the templates load,
// their child layouts are the ones the behaviours fill in, and their buttons and animations
// do what the panels need.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/asset_kinds.h"
#include "app/game_registry.h"
#include "game/cars/player_behaviour.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resource_folder.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "support/test_engine.h"
#include "support/ui/interface_support.h"
#include "ui/garage/garage_item.h"
#include "ui/garage/inventory.h"
#include "ui/hud/gem_manager.h"
#include "ui/menu/btn_setting.h"

namespace panel_content_test {

using platform::Node;
using Project::UI::GarageItem;
using Project::UI::Inventory;

constexpr float kFrame = 1.0f / 60;

// The node reached from root through child names; null when one is missing.
Node* Find(Node& root, std::initializer_list<const char*> names) {
  // Once a name is not found the pointer stays null through the remaining names, so a broken path
  // gives null and not a crash inside the loop. Callers that dereference the result directly rely
  // on the path being there.
  Node* at = &root;
  for (const char* name : names) at = at ? at->FindChild(name) : nullptr;
  return at;
}

// Presses the button through its component, with no pointer event involved. A failed ASSERT leaves
// only this helper: the test is marked as failed but goes on with its next line.
void Click(Node& root, std::initializer_list<const char*> names) {
  Node* node = Find(root, names);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->GetComponent<platform::Button>(), nullptr);
  node->GetComponent<platform::Button>()->Click();
}

// A menu scene with the player's car and the gem counter, and a canvas the panels are copied onto.
class PanelContent : public ::testing::Test {
 protected:
  PanelContent() : t(MakeServices()) {
    t.engine().AddSystem(ui);
    t.engine().AddSystem(animation);
    // Both sets of component types are registered before any test asks the content library, which
    // was built on this registry, for a template.
    platform::RegisterEngineComponents(registry);
    drift_app::RegisterGameComponents(registry);
    drift_app::RegisterAssetKinds(content, DRIFT_SOURCE_ASSET_DIR);
    platform::Scene& s = t.scene();
    Node& car = s.CreateNode("car");
    car.AddComponent<platform::SpriteRenderer>();
    s.CreateNode("shadow", &car).AddComponent<platform::SpriteRenderer>();
    car.AddComponent<Project::Game::PlayerBehaviour>();
    s.CreateNode("gems").AddComponent<Project::UI::GemManager>();
    canvas = &s.CreateNode("canvas");
    canvas->AddComponent<platform::Canvas>();
  }

  // Called while the engine member is being built. It hands out addresses only, so the four
  // members named here must already exist and must outlive the engine.
  platform::Services MakeServices() {
    platform::Services services;
    services.prefs = &prefs;
    services.resources = &resources;
    services.ui = &ui;
    services.animation = &animation;
    return services;
  }

  // A copy of the template on the canvas, or null after a test failure naming what is wrong.
  Node* Copy(const char* name) {
    std::string error;
    // The failure is recorded without stopping, and null goes back to the caller, which has to
    // check it before use.
    const platform::Template panel = content.GetTemplate(name, error);
    EXPECT_TRUE(panel) << error;
    return panel ? &panel.Instantiate(t.scene(), canvas) : nullptr;
  }
  // The cast drops any part of a frame, and the added one makes up for it: half a second is about
  // 30 steps, so about 31 are run.
  void Run(float seconds) { t.Frames(static_cast<int>(seconds / kFrame) + 1, kFrame); }
  // The garage copied onto the canvas and opened with that many gems, its list built; null when
  // it cannot be copied.
  Inventory* OpenGarage(int gems) {
    prefs.SetInt("gem", gems);
    Node* garage = Copy("ui/garage");
    if (!garage) return nullptr;
    // The new panel gets one frame before it is opened, then half a second to build its list.
    t.Frame(kFrame);
    Inventory* inventory = garage->GetComponent<Inventory>();
    if (inventory) inventory->OnOpenInventory();
    Run(0.5f);
    return inventory;
  }

  // Order matters from here to the engine: members are built from top to bottom and destroyed in
  // reverse. The engine comes after the stores and systems it points to, and the content library
  // after its registry.
  test_support::CountingPrefStore prefs;
  platform::ResourceFolder resources{DRIFT_SOURCE_ASSET_DIR "/resources"};
  platform::UiSystem ui;
  platform::AnimationSystem animation;
  platform::ComponentRegistry registry;
  platform::ContentLibrary content{DRIFT_SOURCE_ASSET_DIR, registry};
  test_support::TestEngine t;
  Node* canvas = nullptr;
};

TEST_F(PanelContent, EveryPanelTemplateLoads) {
  for (const char* name : {"ui/garage", "ui/garage_item", "ui/garage_marker", "ui/settings"}) {
    // A fresh text for each template keeps one failure's message out of the next, and EXPECT lets
    // the loop report every broken template.
    std::string error;
    EXPECT_TRUE(content.GetTemplate(name, error)) << error;
  }
}

TEST_F(PanelContent, GarageListsTheGamesCarsInItsOwnItems) {
  // 300 gems is exactly the price of the locked car bought below.
  Inventory* inventory = OpenGarage(300);
  ASSERT_NE(inventory, nullptr);

  Node* list = inventory->scroll->content.get();
  // Stops here on a wrong count, since the items are then taken by index: child 0 is the owned,
  // equipped car and child 1 a locked one.
  ASSERT_EQ(list->child_count(), 10);
  const GarageItem equipped(*list->child(0));
  EXPECT_TRUE(equipped.owned());
  EXPECT_FALSE(equipped.button_node()->active_self());
  // The marker is moved under the equipped car's item, so its parent tells which car is equipped.
  EXPECT_EQ(inventory->marker()->parent(), &equipped.node());
  const GarageItem locked(*list->child(1));
  EXPECT_EQ(Find(locked.node(), {"Button", "BuyFace", "Price"})->GetComponent<platform::UiText>()->text,
            "300");
  EXPECT_EQ(
      Find(inventory->node(), {"Panel", "UnlockRandom", "Price"})->GetComponent<platform::UiText>()->text,
      "200");
  EXPECT_FLOAT_EQ(locked.node().child(0)->GetComponent<platform::RectTransform>()->size.y,
                  GarageItem::kPictureHeight);

  // Spending asks once, with the price the item shows, and buys when asked again.
  locked.button()->Click();
  // Looked up once and read again after the purchase: the question is a node that is shown and
  // hidden, changing places with the price face.
  const Node* question = Find(locked.node(), {"Button", "Ask"});
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->active_self());
  EXPECT_EQ(question->GetComponent<platform::UiText>()->text, "Buy for 300?");
  EXPECT_FALSE(Find(locked.node(), {"Button", "BuyFace"})->active_self());
  EXPECT_EQ(prefs.GetInt("gem"), 300) << "spent before the answer";
  locked.button()->Click();
  // Owned cars are stored as one comma-separated text, with the new car added after the default
  // one.
  EXPECT_EQ(prefs.GetString("owncars"), "0default,1azure");
  EXPECT_FALSE(question->active_self());
  EXPECT_TRUE(Find(locked.node(), {"unlock", "EquipFace"})->active_self());
  // The third press of the same button has a new meaning: the car is owned now, so it is equipped
  // without a question.
  locked.button()->Click();
  EXPECT_EQ(prefs.GetString("currentcar"), "1azure");
  EXPECT_EQ(inventory->marker()->parent(), &locked.node());
}

// One question at a time: another button's press, or closing the garage, puts it away unanswered.
TEST_F(PanelContent, GarageAsksOneQuestionAtATime) {
  // 900 gems cover the 300 gem car and the 200 gem random unlock, so an unchanged count at the end
  // cannot come from being short of gems.
  Inventory* inventory = OpenGarage(900);
  ASSERT_NE(inventory, nullptr);
  Node& garage = inventory->node();
  Node* list = inventory->scroll->content.get();
  const GarageItem first(*list->child(1)), second(*list->child(2));
  const auto asking = [](const GarageItem& item) {
    return Find(item.node(), {"Button", "Ask"})->active_self();
  };

  first.button()->Click();
  // A press on a different button is not an answer: it takes the question over, and the first item
  // shows its price again.
  second.button()->Click();
  EXPECT_FALSE(asking(first));
  EXPECT_TRUE(Find(first.node(), {"Button", "BuyFace"})->active_self());
  EXPECT_TRUE(asking(second));
  Click(garage, {"Panel", "UnlockRandom"});
  EXPECT_FALSE(asking(second));
  // The question stands on the random unlock button at this point, so closing has one to withdraw,
  // and that button must get its label back.
  inventory->Close();
  EXPECT_EQ(inventory->question().asking(), nullptr);
  EXPECT_TRUE(Find(garage, {"Panel", "UnlockRandom", "Label"})->active_self());
  EXPECT_EQ(prefs.GetInt("gem"), 900) << "nothing was bought";
}

TEST_F(PanelContent, GarageButtonsUnlockAtRandomAndClose) {
  // Exactly one random unlock: 200 - 200 leaves 0, which is why the button must end up disabled.
  prefs.SetInt("gem", 200);
  Node* garage = Copy("ui/garage");
  ASSERT_NE(garage, nullptr);
  t.Frame(kFrame);
  // The trigger starts the opening animation, and the call after it fills the list. Both are
  // needed here because the test goes on to close and reopen the panel.
  garage->GetComponent<platform::Animator>()->SetTrigger("is_active");
  garage->GetComponent<Inventory>()->OnOpenInventory();
  Run(0.5f);

  Click(*garage, {"Panel", "UnlockRandom"});
  EXPECT_EQ(Find(*garage, {"Panel", "UnlockRandom", "Ask"})->GetComponent<platform::UiText>()->text,
            "Unlock for 200?");
  EXPECT_EQ(prefs.GetInt("gem"), 200) << "spent before the answer";
  Click(*garage, {"Panel", "UnlockRandom"});
  EXPECT_EQ(prefs.GetInt("gem"), 0);
  // The car is drawn at random, so the test can only say that the owned list has changed.
  EXPECT_NE(prefs.GetString("owncars"), "0default");
  EXPECT_FALSE(Find(*garage, {"Panel", "UnlockRandom"})->GetComponent<platform::Button>()->interactable);

  // The closing animation ends by hiding the panel, and the next opening plays afresh.
  Click(*garage, {"Panel", "Close"});
  Run(0.5f);
  EXPECT_FALSE(garage->active_self());
  // Closing left the whole garage inactive, so it is activated again before its animator gets the
  // trigger.
  garage->SetActive(true);
  garage->GetComponent<platform::Animator>()->SetTrigger("is_active");
  Run(0.5f);
  EXPECT_TRUE(garage->active_self());
  // Full scale shows that the opening ran to its end and was not left where the closing animation
  // stopped.
  EXPECT_FLOAT_EQ(garage->FindChild("Panel")->local_scale().x, 1.0f);
}

TEST_F(PanelContent, SettingsButtonSlidesThePanelAndItsSwitchesWork) {
  Node* settings = Copy("ui/settings");
  ASSERT_NE(settings, nullptr);
  t.Frame(kFrame);
  Node* panel = settings->FindChild("Panel");
  EXPECT_FALSE(panel->active_self());

  Click(*settings, {"Button"});
  Run(0.5f);
  EXPECT_TRUE(panel->active_self());
  EXPECT_FLOAT_EQ(panel->local_scale().y, 1.0f);

  // The preferences start empty, so both switches begin as on and one press turns each off. Off is
  // stored as a disable key, and the sound icon turns red.
  Click(*settings, {"Panel", "Sound"});
  Click(*settings, {"Panel", "Vibration"});
  EXPECT_EQ(Find(*panel, {"Sound", "Icon"})->GetComponent<platform::Image>()->tint,
            platform::Color(1, 0, 0, 1));
  EXPECT_TRUE(prefs.HasKey("disable_audio"));
  EXPECT_TRUE(prefs.HasKey("disable_haptic"));

  // The button that opened the panel also closes it, and the panel is hidden once the animation
  // has had its half second.
  Click(*settings, {"Button"});
  Run(0.5f);
  EXPECT_FALSE(panel->active_self());
}

}  // namespace panel_content_test
