/*
 * Checks that the sound, vibration and ghost switches change their icons, what they control and
 * the store, that stored choices come back when the scene is rebuilt, and that the panel opens and
 * closes. Build makes the scene, first from the fixture's constructor and again on each Restart,
 * and points the fixture's fields at the new nodes. The panel applies the stored switches in its
 * first frame, so a test that starts from stored choices writes them before that frame.
 */
#include <gtest/gtest.h>

#include "game/cars/ghost_car.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "support/scene_services.h"
#include "support/test_engine.h"
#include "support/ui/interface_support.h"
#include "support/ui/named_triggers.h"
#include "ui/menu/btn_setting.h"
#include "ui/menu/close_panel.h"

namespace settings_test {

using platform::Color;
using platform::Node;
using Project::Game::PlayerBehaviour;
using Project::UI::BtnSetting;

// The tint of a switch that is off; one switched back on is white.
constexpr Color kRed{1, 0, 0, 1};

// The menu's settings panel beside the player's car. The scene is built again on every
// restart; only the store and the mixer carry over.
class SettingsScene : public ::testing::Test, protected test_support::SceneServices {
 protected:
  // The scene is loaded in the constructor's body, when the fields below have had their null
  // initialisers. Loaded any earlier, the pointers set by Build would be overwritten with null.
  SettingsScene() : SceneServices(kPrefs | kAudio | kAnimation, &counted) {
    t.engine().SetSceneList({[this](platform::Scene& s) { Build(s); }});
    t.engine().LoadSceneNow(0);
  }

  // Sets each scene pointer anew, because a reload leaves the old ones dangling. The off marks
  // start hidden, so a mark seen later was shown by the settings.
  void Build(platform::Scene& s) {
    car = &s.CreateNode("car").AddComponent<PlayerBehaviour>();
    Node& panel = s.CreateNode("settings");
    animator = &panel.AddComponent<platform::Animator>();
    animator->controller = test_support::NamedTriggers({"is_open", "is_close"});
    settings = &panel.AddComponent<BtnSetting>();
    audio_img = &s.CreateNode("sound", &panel).AddComponent<platform::Image>();
    haptic_img = &s.CreateNode("vibration", &panel).AddComponent<platform::Image>();
    settings->audio_img = audio_img;
    settings->haptic_img = haptic_img;
    audio_off = &s.CreateNode("sound_off", &panel);
    haptic_off = &s.CreateNode("vibration_off", &panel);
    audio_off->SetActive(false);
    haptic_off->SetActive(false);
    settings->audio_off = audio_off;
    settings->haptic_off = haptic_off;
    ghost_img = &s.CreateNode("ghost", &panel).AddComponent<platform::Image>();
    settings->ghost_img = ghost_img;
    ghost_off = &s.CreateNode("ghost_off", &panel);
    ghost_off->SetActive(false);
    settings->ghost_off = ghost_off;
    Node& ghost = s.CreateNode("Ghost");
    ghost_picture = &ghost.AddComponent<platform::SpriteRenderer>();
    ghost.AddComponent<Project::Game::GhostCar>();
  }

  // Reloads the scene and runs its first frame.
  void Restart() {
    // The request is only noted here: one frame carries out the reload, and the other is the new
    // scene's first.
    t.engine().RequestScene(0);
    t.Frame();
    t.Frame();
  }

  // Starts from 1, a level no test expects, so a failed read cannot pass for the 0 of sound
  // switched on.
  float Master() const {
    float db = 1;
    EXPECT_TRUE(audio.mixer().GetFloat("Master", db));
    return db;
  }

  // Declared before progress and t, which use it, so that it also outlives them.
  test_support::CountingPrefStore counted;
  Project::Game::Progress progress{&counted};
  test_support::TestEngine t{*this};
  PlayerBehaviour* car = nullptr;
  platform::Animator* animator = nullptr;
  BtnSetting* settings = nullptr;
  platform::Image* audio_img = nullptr;
  platform::Image* haptic_img = nullptr;
  Node* audio_off = nullptr;
  Node* haptic_off = nullptr;
  platform::Image* ghost_img = nullptr;
  Node* ghost_off = nullptr;
  platform::SpriteRenderer* ghost_picture = nullptr;
};

TEST_F(SettingsScene, FirstLaunchTouchesNeitherIconsNorMixerNorStore) {
  // Neither the red of off nor the white of on, so a tint written at start-up would show. The -20
  // below does the same for the mixer, whose switch sets 0 or -80.
  const Color untouched{0.5f, 0.5f, 0.5f, 1};
  audio_img->tint = haptic_img->tint = untouched;
  audio.mixer().SetFloat("Master", -20);
  t.Frame();
  EXPECT_EQ(audio_img->tint, untouched);
  EXPECT_EQ(haptic_img->tint, untouched);
  EXPECT_FLOAT_EQ(Master(), -20);
  EXPECT_EQ(counted.writes(), 0);
  EXPECT_FALSE(settings->is_disable_audio());
  EXPECT_FALSE(car->disable_haptic);
}

TEST_F(SettingsScene, StoredSwitchesAreAppliedAgainBeforeTheFirstFrame) {
  progress.SetSoundOff(true);
  progress.SetVibrationOff(true);
  // Forgets the two writes above, so that the count below covers only what the panel writes in its
  // first frame.
  counted.int_writes.clear();
  t.Frame();

  EXPECT_EQ(audio_img->tint, kRed);
  EXPECT_TRUE(audio_off->active_self()) << "off is marked with a slash, not a tint alone";
  EXPECT_TRUE(haptic_off->active_self());
  EXPECT_FLOAT_EQ(Master(), BtnSetting::kSilentDb);
  EXPECT_TRUE(progress.sound_off());
  EXPECT_EQ(haptic_img->tint, kRed);
  EXPECT_TRUE(car->disable_haptic);
  EXPECT_TRUE(progress.vibration_off());
  EXPECT_EQ(counted.writes(), 2) << "each switch is kept again";
  EXPECT_TRUE(settings->is_disable_audio());
  EXPECT_TRUE(settings->is_disable_haptic());
}

TEST_F(SettingsScene, SoundOffSurvivesARestartAndOnAgainLeavesNoKey) {
  t.Frame();
  settings->OnBtnAudioClick();
  EXPECT_EQ(audio_img->tint, kRed);
  EXPECT_FLOAT_EQ(Master(), -80);
  EXPECT_TRUE(progress.sound_off());

  Restart();
  // The mixer outlives the scene, so its level alone would not show that the new panel read the
  // store. The icon is newly made, and its red does.
  EXPECT_EQ(audio_img->tint, kRed);
  EXPECT_FLOAT_EQ(Master(), -80);

  settings->OnBtnAudioClick();
  EXPECT_EQ(audio_img->tint, Color::White());
  EXPECT_FALSE(audio_off->active_self());
  EXPECT_FLOAT_EQ(Master(), 0);
  EXPECT_FALSE(progress.sound_off());
  EXPECT_EQ(haptic_img->tint, Color::White());  // the other switch is left alone
}

TEST_F(SettingsScene, VibrationSwitchSetsTheCarsFlagAndTheStore) {
  t.Frame();
  settings->OnBtnHapticClick();
  EXPECT_TRUE(car->disable_haptic);
  EXPECT_EQ(haptic_img->tint, kRed);
  EXPECT_TRUE(progress.vibration_off());

  EXPECT_TRUE(haptic_off->active_self());
  settings->OnBtnHapticClick();
  EXPECT_FALSE(car->disable_haptic);
  EXPECT_EQ(haptic_img->tint, Color::White());
  EXPECT_FALSE(haptic_off->active_self());
  EXPECT_FALSE(progress.vibration_off());
}

TEST_F(SettingsScene, GhostSwitchHidesTheGhostAtOnceAndFromTheNextRoadOn) {
  t.Frame();
  // The picture has to be visible first, or finding it hidden after the click would prove nothing.
  ASSERT_TRUE(ghost_picture->enabled());
  settings->OnBtnGhostClick();
  EXPECT_FALSE(ghost_picture->enabled());
  EXPECT_TRUE(ghost_off->active_self());
  EXPECT_EQ(ghost_img->tint, kRed);
  EXPECT_TRUE(progress.ghosts_off());
  EXPECT_FALSE(progress.sound_off()) << "the other switches are left alone";

  Restart();
  // Build has pointed ghost_picture at the new ghost, so this does not read the old one's state.
  EXPECT_FALSE(ghost_picture->enabled()) << "a new road's ghost starts hidden";
  EXPECT_TRUE(ghost_off->active_self());

  settings->OnBtnGhostClick();
  EXPECT_TRUE(ghost_picture->enabled());
  EXPECT_FALSE(progress.ghosts_off());
}

TEST_F(SettingsScene, SwitchesStillWorkOnceTheCarIsGone) {
  t.Frame();
  t.scene().Destroy(&car->node());  // the crash took it
  t.Frame();
  // Makes sure the clicks below really run with no car: the vibration switch then has only its
  // icon and the store to change.
  ASSERT_EQ(PlayerBehaviour::instance(), nullptr);

  settings->OnBtnHapticClick();
  settings->OnBtnAudioClick();
  EXPECT_TRUE(progress.vibration_off());
  EXPECT_EQ(haptic_img->tint, kRed);
  EXPECT_TRUE(progress.sound_off());
  EXPECT_FLOAT_EQ(Master(), -80);
}

TEST_F(SettingsScene, SettingsButtonOpensThenClosesThePanel) {
  t.Frame();
  settings->OnBtnClick();
  // The frame lets the animator take up the trigger fired by the click before its state is read.
  t.Frame();
  EXPECT_TRUE(settings->is_open());
  EXPECT_EQ(animator->current_state(), "is_open");

  settings->OnBtnClick();
  t.Frame();
  EXPECT_FALSE(settings->is_open());
  EXPECT_EQ(animator->current_state(), "is_close");
}

TEST_F(SettingsScene, BackKeyClosesTheOpenPanelOnlyOnce) {
  t.Frame();
  // The return value tells whether there was an open panel to close: false while it is shut, true
  // for the call that closes it, and false again after that.
  EXPECT_FALSE(Project::UI::CloseOpenPanel(t.scene()));
  settings->OnBtnClick();
  t.Frame();
  EXPECT_TRUE(Project::UI::CloseOpenPanel(t.scene()));
  t.Frame();
  EXPECT_FALSE(settings->is_open());
  EXPECT_EQ(animator->current_state(), "is_close");
  EXPECT_FALSE(Project::UI::CloseOpenPanel(t.scene()));
}

}  // namespace settings_test
