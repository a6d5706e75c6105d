/*
 * Checks the line and link a run is shared as, and the button that copies them. The fixture starts
 * SDL's video for the clipboard, and Show adds a card and runs its first frame. The tests keep a
 * run in the store, call Share and read back the clipboard and the note. The share site is set
 * outside the fixture's own objects, so the destructor clears it for the next test.
 */
#include "ui/menu/share_button.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/progress/progress.h"
#include "platform/device/share_link.h"
#include "platform/scene/scene.h"
#include "support/scene_services.h"
#include "support/test_engine.h"

namespace share_button_test {

using platform::Node;
using Project::Game::ParseDay;
using Project::UI::ShareButton;

TEST(ShareLine, SaysTheScoreAndTheDayOfADaysRoad) {
  // Days count from 2027-01-01 as Day 1, so the 12th is Day 12; a run without a day gives the
  // score alone.
  EXPECT_EQ(ShareButton::Line({87, ParseDay("2027-01-12"), 5, "C"}), "I drifted 87 on Day 12");
  EXPECT_EQ(ShareButton::Line({0, std::nullopt, 5, "C"}), "I drifted 0");
  EXPECT_EQ(ShareButton::Link("https://drift.example/play/", "ABC"), "https://drift.example/play/#run=ABC");
  EXPECT_EQ(ShareButton::Link("https://drift.example/#old", "ABC"), "https://drift.example/#run=ABC")
      << "the site's own fragment gives way to the run's";
  EXPECT_EQ(ShareButton::Link("", "ABC"), "ABC") << "with no site known, the bare code";
}

// SHARE on the game-over card, over a store with or without a last run, with SDL's clipboard (its
// dummy video driver keeps one in the program).
class ShareScene : public ::testing::Test, protected test_support::SceneServices {
 protected:
  ShareScene() : SceneServices(kPrefs) {
    // Must come before the video starts, because SDL chooses its driver then.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Text left by an earlier test could otherwise satisfy a check.
    SDL_SetClipboardText("");
  }
  ~ShareScene() override {
    platform::SetShareSite("");
    // SDL counts the starts of a subsystem, so only one that succeeded is undone.
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Show() {
    Node& card = t.scene().CreateNode("share");
    share = &card.AddComponent<ShareButton>();
    share->button = &t.scene().CreateNode("button", &card);
    share->note = &t.scene().CreateNode("note", &card);
    t.Frame();
  }
  // SDL hands over memory that the caller must free, so the text is copied first; null becomes an
  // empty string.
  static std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string copied = text ? text : "";
    SDL_free(text);
    return copied;
  }

  Project::Game::Progress progress{&prefs};
  test_support::TestEngine t{*this};
  ShareButton* share = nullptr;
  bool video_ = false;
};

TEST_F(ShareScene, CopiesTheLineAndTheLinkAndSaysSo) {
  ASSERT_TRUE(video_) << SDL_GetError();
  struct Case {
    const char* site;
    std::optional<Project::Game::Day> day;
    const char* copied;
  };
  const Case cases[] = {
      {"", ParseDay("2027-01-02"), "I drifted 41 on Day 2\nCODE-1_"},
      {"https://drift.example/", std::nullopt, "I drifted 41\nhttps://drift.example/#run=CODE-1_"},
  };
  for (const Case& c : cases) {
    progress.KeepLastRun({41, c.day, 9, "CODE-1_"});
    platform::SetShareSite(c.site);
    // Each pass adds a new card and moves share to it, so its note starts hidden again.
    Show();
    EXPECT_TRUE(share->button->active_self());
    EXPECT_FALSE(share->note->active_self()) << "nothing copied yet";
    share->Share();
    t.Frame();
    EXPECT_EQ(Clipboard(), c.copied);
    EXPECT_TRUE(share->note->active_self()) << "no \"Link copied\"";
  }
}

TEST_F(ShareScene, HidesTheButtonWithNoRunToShareUntilTheRunIsKept) {
  Show();
  EXPECT_FALSE(share->button->active_self()) << "no last run";
  // With no run kept, the call has nothing to copy and must simply return.
  share->Share();
  progress.KeepLastRun({12, std::nullopt, 3, ""});
  t.Frame();
  EXPECT_FALSE(share->button->active_self()) << "a run with no code";
  // The run is kept a moment after the card opens.
  progress.KeepLastRun({12, std::nullopt, 3, "XYZ"});
  t.Frame();
  EXPECT_TRUE(share->button->active_self());
}

}  // namespace share_button_test
