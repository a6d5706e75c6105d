#include "ui/hud/gem_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"
#include "support/scene_services.h"
#include "support/test_engine.h"
#include "support/ui/interface_support.h"

namespace gem_test {

using platform::Node;
using Project::Game::Progress;
using Project::UI::GemManager;

// Hosts award routines, as the race results do.
class Host : public platform::Behaviour {};

class GemCounter : public ::testing::Test, protected test_support::SceneServices {
 protected:
  // Frames start every 1/32 s, so no frame starts exactly on a wait's end but at whole seconds.
  static constexpr float kFrame = 1.0f / 32;

  GemCounter() : SceneServices(kPrefs | kAnimation | kAudio, &counted) {
    Node& node = t.scene().CreateNode("gems");
    animator = &node.AddComponent<platform::Animator>();
    animator->controller = test_support::TriggerController();
    gems = &node.AddComponent<GemManager>();
    text = &t.scene().CreateNode("text", &node).AddComponent<platform::UiText>();
    text_sd = &t.scene().CreateNode("text_sd", &node).AddComponent<platform::UiText>();
    gems->text = text;
    gems->text_sd = text_sd;
    host = &t.scene().CreateNode("host").AddComponent<Host>();
  }

  void Frames(int n) { t.Frames(n, kFrame); }
  // The balance shown on both labels and kept, once the counter has had its first frame.
  void StartWith(int balance) {
    kept.AddGems(balance);
    Frames(1);
    counted.int_writes.clear();
  }

  test_support::CountingPrefStore counted;
  Progress kept{&counted};
  test_support::TestEngine t{*this};
  platform::Animator* animator;
  GemManager* gems;
  platform::UiText* text;
  platform::UiText* text_sd;
  Host* host;
};

TEST_F(GemCounter, FreshInstallationShowsAndStoresZero) {
  Frames(1);
  EXPECT_EQ(GemManager::instance(), gems);
  EXPECT_EQ(counted.writes(), 1) << "a fresh balance is kept as 0";
  EXPECT_EQ(kept.gems(), 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(text_sd->text, "0");
}

TEST_F(GemCounter, StoredBalanceIsShownOnBothLabels) {
  StartWith(-3);
  EXPECT_EQ(gems->value(), -3);
  EXPECT_EQ(text->text, "-3");
  EXPECT_EQ(text_sd->text, "-3");
}

// Another copy of the game on the same store: its gems show at the next change, or when the
// counter rereads, and the sum keeps both copies' gems.
TEST_F(GemCounter, GemsAnotherCopyStoredAreKeptAndShown) {
  StartWith(10);
  kept.AddGems(50);
  gems->Add(1);  // a gem picked up here, where the balance shown is 10
  EXPECT_EQ(kept.gems(), 61);
  EXPECT_EQ(text->text, "61");
  kept.AddGems(-20);
  gems->Reread();
  EXPECT_EQ(gems->value(), 41);
  EXPECT_EQ(text_sd->text, "41");
}

TEST_F(GemCounter, EachGemTheCarPicksUpAddsOne) {
  auto& car = t.scene().CreateNode("car").AddComponent<Project::Game::PlayerBehaviour>();
  StartWith(7);
  car.gem_collected.Emit();
  car.gem_collected.Emit();
  EXPECT_EQ(kept.gems(), 9);
  EXPECT_EQ(text->text, "9");
  EXPECT_EQ(counted.writes(), 2);
}

TEST_F(GemCounter, EveryChangeIsKeptOnceAndPlaysTheTrigger) {
  StartWith(40);
  gems->Add(-15);
  Frames(1);
  EXPECT_EQ(counted.writes(), 1);
  EXPECT_EQ(kept.gems(), 25);
  EXPECT_EQ(animator->current_state(), "is_trigger");
  EXPECT_EQ(text->text, "25");
  EXPECT_EQ(text_sd->text, "25");
}

TEST_F(GemCounter, AwardShowsOnTheMainLabelAfterATenthAndOnTheSecondOneASecondLater) {
  StartWith(10);
  host->StartRoutine(gems->SetValue(90));
  Frames(4);  // up to 0.09375 s after the call
  EXPECT_EQ(animator->current_state(), "set_trigger");
  EXPECT_EQ(text->text, "10");
  EXPECT_EQ(text_sd->text, "10");
  EXPECT_EQ(kept.gems(), 10);

  Frames(1);  // the frame 0.125 s after the call is the first past 0.1 s
  EXPECT_EQ(gems->value(), 100);
  EXPECT_EQ(kept.gems(), 100);
  EXPECT_EQ(text->text, "100");
  EXPECT_EQ(text_sd->text, "10");

  Frames(31);  // up to just under a second later
  EXPECT_EQ(text_sd->text, "10");
  Frames(1);
  EXPECT_EQ(text_sd->text, "100");
  EXPECT_EQ(animator->current_state(), "set_trigger") << "an award never plays is_trigger";
}

TEST_F(GemCounter, DirectWriteDuringTheAwardsWaitStaysInTheSum) {
  StartWith(10);
  host->StartRoutine(gems->SetValue(5));
  Frames(2);
  gems->Add(1);
  EXPECT_EQ(text->text, "11");
  EXPECT_EQ(text_sd->text, "11");
  Frames(3);
  EXPECT_EQ(gems->value(), 16);
  EXPECT_EQ(kept.gems(), 16);
  EXPECT_EQ(text->text, "16");
}

TEST_F(GemCounter, AwardSaturatesAtTheLargestInt) {
  StartWith(std::numeric_limits<int>::max() - 1);
  host->StartRoutine(gems->SetValue(5));
  Frames(5);
  EXPECT_EQ(gems->value(), std::numeric_limits<int>::max());
  EXPECT_EQ(kept.gems(), std::numeric_limits<int>::max());
}

TEST_F(GemCounter, AwardEndsWithItsHost) {
  StartWith(10);
  host->StartRoutine(gems->SetValue(45));
  t.scene().Destroy(&host->node());
  Frames(40);
  EXPECT_EQ(gems->value(), 10);
  EXPECT_EQ(kept.gems(), 10);
}

TEST_F(GemCounter, AwardSoundPlaysIntoMasterAndGoesAfterASecond) {
  const std::array<float, 4> silence{};
  gems->clip_set = platform::AudioClip::FromSamples("set", silence, 1, 8000);
  StartWith(0);
  gems->PlayAudioSetValue();
  Node* sound = t.scene().Find("gem_sound");
  ASSERT_NE(sound, nullptr);
  const auto* source = sound->GetComponent<platform::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, gems->clip_set);
  EXPECT_EQ(source->output, audio.mixer().Master());
  Frames(32);  // up to 31/32 s after the call
  EXPECT_NE(t.scene().Find("gem_sound"), nullptr);
  Frames(1);
  EXPECT_EQ(t.scene().Find("gem_sound"), nullptr);
}

}  // namespace gem_test
