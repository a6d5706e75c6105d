/*
 * Checks how the environment fades the camera's background between listed colours and fades the
 * saturation of two materials. Make builds the scene, and the first frame shows the first colour
 * at full saturation. A request then sets a target, and the following frames move towards it until
 * it is close enough, when a colour change also recolours the labels. The two fades meet in the
 * background, which is dimmed as saturation falls.
 */
#include "game/track/enviroment_behaviour.h"

#include <gtest/gtest.h>

#include "platform/core/random_streams.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"
#include "support/platform/notice_capture.h"
#include "support/test_engine.h"

using namespace platform;
using Project::Game::EnviromentBehaviour;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kLabelStart{0.5f, 0.5f, 0.5f, 1};

// The environment with a main camera, both materials and three labels under listStack.
class EnvironmentTest : public ::testing::Test {
 protected:
  // Called from the tests and not from the constructor, so that a test can seed the random stream
  // first, choose the colours, or build again after reloading the scene.
  void Make(std::vector<Color> colours = {kBlack, kWhite}) {
    camera = &t.scene().CreateNode("camera").AddComponent<Camera>();
    labels = &t.scene().CreateNode("labels");
    for (int i = 0; i < 3; ++i)
      t.scene().CreateNode("label", labels).AddComponent<TextLabel>().set_color(kLabelStart);
    env = &t.scene().CreateNode("environment").AddComponent<EnviromentBehaviour>();
    env->listStack = labels;
    env->car = car;
    env->track = track;
    env->list_color = std::move(colours);
  }
  Color LabelColor(int i) const { return labels->child(i)->GetComponent<TextLabel>()->color(); }
  float CarSaturation() const { return car->GetFloat("_Saturation"); }
  float TrackMulti() const { return track->GetFloat("_Multi"); }

  test_support::TestEngine t;
  // The fixture shares ownership of the materials, so they outlive a scene reload and serve the
  // next Make as well.
  std::shared_ptr<Material> car = std::make_shared<Material>("car");
  std::shared_ptr<Material> track = std::make_shared<Material>("track");
  // These point into the current scene, so after LoadSceneNow they must not be used until Make has
  // set them again.
  Camera* camera = nullptr;
  Node* labels = nullptr;
  EnviromentBehaviour* env = nullptr;
};

}  // namespace

TEST_F(EnvironmentTest, StartShowsTheFirstColourAtFullSaturation) {
  Make({kWhite, kBlack});
  // The instance is registered on creation, before a frame has run.
  EXPECT_EQ(EnviromentBehaviour::instance(), env);
  t.Frame();
  EXPECT_EQ(camera->background, kWhite);
  EXPECT_EQ(env->current_color(), kWhite);
  EXPECT_EQ(env->new_saturation(), 1.0f);
  EXPECT_EQ(CarSaturation(), 1.0f);
  EXPECT_EQ(TrackMulti(), 1.0f);
}

TEST_F(EnvironmentTest, RandomColourIsAnotherOneAndIgnoredDuringAChange) {
  // With one seed a draw that may return the current colour could pass by luck; ten seeds make
  // that unlikely.
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    t.services().random->Seed(seed);
    Make({kBlack, kWhite, {0.5f, 0, 0, 1}});
    t.Frame();
    env->RandomIndexColor();
    const int target = env->new_color_index();
    EXPECT_NE(target, 0);
    EXPECT_TRUE(env->change_color());
    // The new target is announced at once; the background still shows the old colour.
    EXPECT_EQ(env->current_color(), env->list_color[static_cast<std::size_t>(target)]);
    EXPECT_EQ(camera->background, kBlack);
    t.Frame();
    // The change is still running, so this request must leave the target as it is.
    env->RandomIndexColor();
    EXPECT_EQ(env->new_color_index(), target);
    t.engine().LoadSceneNow(0);
  }
}

TEST_F(EnvironmentTest, FullChannelChangeTakes119FramesThenRecoloursTheLabels) {
  Make();
  t.Frame();
  env->RandomIndexColor();
  ASSERT_EQ(env->new_color_index(), 1) << "with two colours the other one";
  // Black to white is the longest way a channel can go. Frame 118 must still be changing, with the
  // labels untouched, and frame 119 must end it, which pins the length exactly.
  t.Frames(118);
  EXPECT_TRUE(env->change_color());
  EXPECT_EQ(LabelColor(0), kLabelStart);
  t.Frame();
  EXPECT_FALSE(env->change_color());
  EXPECT_EQ(env->current_color_index(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LabelColor(i), kWhite.WithAlpha(0.2f));
  // Not snapped to the target: the camera keeps where the last step left it.
  EXPECT_GT(env->background().r, 0.95f);
  EXPECT_LT(env->background().r, 1.0f);
  EXPECT_EQ(camera->background, env->background());
}

TEST_F(EnvironmentTest, DefaultColourEndsAtOnceWhenShownAndTurnsAChangeBack) {
  Make();
  t.Frame();
  // The default is already showing, so there is no distance to cover and one frame ends the
  // change. The labels are recoloured all the same.
  env->SetDefaultColor();
  t.Frame();
  EXPECT_FALSE(env->change_color());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LabelColor(i), kBlack.WithAlpha(0.2f));

  env->RandomIndexColor();
  t.Frames(30);
  // Unlike a random request, this one takes over a change that is under way. The way back from 30
  // frames is shorter than from white, so 119 frames are enough.
  env->SetDefaultColor();
  EXPECT_EQ(env->current_color(), kBlack);
  t.Frames(119);
  EXPECT_FALSE(env->change_color());
  EXPECT_EQ(env->current_color_index(), 0);
  EXPECT_LT(camera->background.r, 0.05f);
}

TEST_F(EnvironmentTest, ChangeInAlphaAloneEndsInItsFirstFrame) {
  // The two differ in alpha alone, 1 against 0.2, and alpha does not count towards the distance
  // left.
  Make({{0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 0.2f}});
  t.Frame();
  env->RandomIndexColor();
  t.Frame();
  EXPECT_FALSE(env->change_color());
  EXPECT_EQ(env->current_color_index(), 1);
}

TEST_F(EnvironmentTest, SaturationFadeTakes136FramesAndDimsNoFurtherThanFourFifths) {
  Make({{0.5f, 0.6f, 0.7f, 1}, kWhite});
  t.Frame();
  env->set_new_saturation(0);
  // Copied before the fade as the undimmed colour that later frames are compared with.
  const Color shown = env->background();
  for (int frame = 1; frame <= 136; ++frame) {
    t.Frame();
    EXPECT_EQ(CarSaturation(), env->current_saturation());
    EXPECT_EQ(TrackMulti(), env->current_saturation());
    // The small margin allows for float rounding at the lower limit of four fifths.
    EXPECT_GE(camera->background.r, shown.r * 0.8f - 1e-6f);
    // Above the threshold on frame 135 and within it after 136: together the two checks fix the
    // length of the fade.
    if (frame == 135) {
      EXPECT_GT(env->current_saturation(), 0.01f);
    }
  }
  const float settled = env->current_saturation();
  EXPECT_LE(settled, 0.01f);
  EXPECT_GT(settled, 0.0f);
  EXPECT_EQ(camera->background, shown * 0.8f);
  // More frames must not move the value: the fade stops where it came within a hundredth of 0 and
  // does not snap to it.
  t.Frames(5);
  EXPECT_EQ(env->current_saturation(), settled);

  // A colour change after the fade has settled shows the background undimmed.
  env->RandomIndexColor();
  t.Frame();
  EXPECT_EQ(camera->background, env->background());
}

TEST_F(EnvironmentTest, SaturationTargetOneHundredthAwayStartsNoFade) {
  struct Case {
    float target;
    bool fades;
  };
  // Saturation starts at 1, so 0.99 and 1.01 are a hundredth away and count as reached, while 0.98
  // is two hundredths away and fades.
  for (const Case c : {Case{0.99f, false}, Case{1.01f, false}, Case{0.98f, true}}) {
    SCOPED_TRACE(c.target);
    Make();
    t.Frame();
    env->set_new_saturation(c.target);
    t.Frame();
    EXPECT_EQ(env->current_saturation() != 1.0f, c.fades);
    EXPECT_EQ(CarSaturation() != 1.0f, c.fades);
    t.engine().LoadSceneNow(0);
  }
}

TEST_F(EnvironmentTest, OneColourNeverChangesAndNoColoursLeaveTheCameraAlone) {
  Make({kWhite});
  t.Frame();
  // There is no other colour to pick, so the request must start nothing.
  env->RandomIndexColor();
  EXPECT_FALSE(env->change_color());
  EXPECT_EQ(env->new_color_index(), 0);

  t.engine().LoadSceneNow(0);
  // Set up before Make so that it catches the notice about the empty colour list.
  test_support::NoticeCapture notices;
  Make({});
  // Read before the first frame, which is where the first listed colour would otherwise replace
  // it.
  const Color own = camera->background;
  t.Frame();
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("list_color"), std::string::npos);
  env->RandomIndexColor();
  env->SetDefaultColor();
  t.Frame();
  EXPECT_FALSE(env->change_color());
  EXPECT_EQ(camera->background, own);
  EXPECT_EQ(env->current_color(), own);
  // The saturation still fades and dims the camera's own colour.
  env->set_new_saturation(0);
  // Well past the 136 frames a full fade takes, so the value has settled.
  t.Frames(200);
  EXPECT_EQ(camera->background, own * 0.8f);
  EXPECT_LE(CarSaturation(), 0.01f);
}

TEST_F(EnvironmentTest, DestroyedEnvironmentReadsAbsent) {
  Make();
  // After this the instance must read as null and not keep pointing at the destroyed component.
  t.scene().Destroy(&env->node());
  t.Frame();
  EXPECT_EQ(EnviromentBehaviour::instance(), nullptr);
}
