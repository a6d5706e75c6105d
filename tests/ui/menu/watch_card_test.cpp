/*
 * Drives the card of a watched run through its calls and reads back which nodes show, what the
 * labels say and which run request is pending. The fixture builds the node tree by hand and wires
 * it into the component before each test. The request lives outside the fixture, and taking it
 * also clears it. Line breaking is a static function, so it is tested without a scene.
 */
#include "ui/menu/watch_card.h"

#include <gtest/gtest.h>

#include <string>

#include "game/support/run_requests.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"
#include "support/scene_services.h"
#include "support/test_engine.h"

namespace watch_card_test {

using platform::Node;
using Project::Game::TakeRunRequest;
using Project::UI::WatchCard;

class WatchScene : public ::testing::Test, protected test_support::SceneServices {
 protected:
  WatchScene() : SceneServices(kPrefs) {
    // Drops a request left by an earlier test, which would otherwise be mistaken for one made
    // here.
    TakeRunRequest();
    Node& root = t.scene().CreateNode("watch");
    Node& banner = t.scene().CreateNode("banner", &root);
    Node& plate = t.scene().CreateNode("card", &root);
    card = &root.AddComponent<WatchCard>();
    card->banner = &banner;
    card->card = &plate;
    card->title = &t.scene().CreateNode("title", &plate).AddComponent<platform::UiText>();
    card->body = &t.scene().CreateNode("body", &plate).AddComponent<platform::UiText>();
    card->race_button = &t.scene().CreateNode("race", &plate);
    card->menu_button = &t.scene().CreateNode("menu", &plate);
    // As the scene's content has them.
    banner.SetActive(false);
    plate.SetActive(false);
    t.Frame();
  }

  test_support::TestEngine t{*this};
  WatchCard* card = nullptr;
};

TEST_F(WatchScene, ShowsWatchWhileTheRunPlaysThenItsCardAndRacesIt) {
  EXPECT_EQ(WatchCard::instance(), card);
  card->Watch("CODE");
  EXPECT_TRUE(card->banner->active_self());
  EXPECT_FALSE(card->card_shown());
  card->RunPlayed();
  EXPECT_FALSE(card->banner->active_self());
  EXPECT_TRUE(card->card_shown());
  EXPECT_TRUE(card->race_button->active_self());
  // The brackets make this match a lone 0 between two tags, not the last digit of a number such as
  // 10.
  EXPECT_NE(card->body->text.find(">0<"), std::string::npos) << card->body->text;
  card->RaceIt();
  const auto request = TakeRunRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->code, "CODE");
  EXPECT_TRUE(request->race);
  EXPECT_FALSE(TakeRunRequest()) << "a request is taken once";
  card->Leave();
  const auto menu = TakeRunRequest();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->code.empty()) << "MENU asks for a fresh road";
}

TEST_F(WatchScene, ARefusedCodeSaysWhyAndItsMenuIsTheOneUnderTheCard) {
  card->Refuse("the run code is damaged or cut short: its check value does not match");
  EXPECT_TRUE(card->card_shown());
  EXPECT_FALSE(card->race_button->active_self()) << "nothing to race";
  EXPECT_EQ(card->body->text.find("<br>") != std::string::npos, true) << "a long line is broken";
  card->Leave();
  EXPECT_FALSE(card->card_shown());
  EXPECT_FALSE(TakeRunRequest()) << "the menu is already under the card";
}

TEST(WatchCardText, BreaksALongLineBetweenWords) {
  EXPECT_EQ(WatchCard::BrokenIntoLines("short line"), "short line");
  // The first two lines have 30 and 31 characters, and the next word would bring either to 37, so
  // these breaks hold for a limit of 31 to 36.
  EXPECT_EQ(
      WatchCard::BrokenIntoLines("the run code is damaged or cut short: its check value does not match"),
      "the run code is damaged or cut<br>short: its check value does not<br>match");
  const std::string word(50, 'x');
  EXPECT_EQ(WatchCard::BrokenIntoLines(word + " end"), word + "<br>end") << "a word too long stands alone";
}

}  // namespace watch_card_test
