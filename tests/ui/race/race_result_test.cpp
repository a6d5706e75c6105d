/*
 * Runs the result panels of a race in a small scene and checks what they show, when each step
 * happens and what is awarded. Cars are handed over in finishing order, then the finish panel
 * makes one box per car, scales the boxes in one after another, awards the player's place and
 * scales in the continue button. The crash panel awards on its own, without a list. Experience,
 * gems and the preference store are shared by the fixture, so the expected totals are its starting
 * amounts plus the award.
 */
#include "ui/race/race_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/progress/progress.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/curve.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "support/game/race_scene.h"
#include "support/platform/notice_capture.h"
#include "support/scene_services.h"
#include "support/test_engine.h"
#include "support/ui/interface_support.h"
#include "ui/hud/gem_manager.h"

namespace {

using platform::Node;
using platform::UiText;
using Project::UI::RaceResult;
using test_support::MakeSprite;

constexpr int kIntMax = std::numeric_limits<int>::max();

// A picture of the result box: an image in a rectangle.
Node& Picture(platform::Scene& scene, const char* name, Node& parent) {
  Node& node = scene.CreateNode(name, &parent);
  // Differs from any size worked out from the test sprites, so a picture that was never resized
  // can be told apart.
  node.AddComponent<platform::RectTransform>().size = {10, 10};
  node.AddComponent<platform::Image>();
  return node;
}

// The order of creation matters, because labels and pictures are found by child index: the place
// is child 0 and the car child 1, and within the car the picture is 0, the name 1 and the award 2.
Node& ResultBox(platform::Scene& scene) {
  Node& box = scene.CreateNode("result box");
  box.AddComponent<platform::Image>();
  scene.CreateNode("place label", &scene.CreateNode("place", &box)).AddComponent<UiText>();
  Node& car = scene.CreateNode("car", &box);
  Picture(scene, "picture 2", Picture(scene, "picture", car));
  scene.CreateNode("name", &car).AddComponent<UiText>();
  scene.CreateNode("award label", &scene.CreateNode("award", &car)).AddComponent<UiText>();
  return box;
}

// Runs an action in the next frame step, where the game makes its calls: a routine started
// there takes its next step in the frame after.
class InFrame : public platform::Behaviour {
 public:
  std::function<void()> action;
  void Update() override {
    // The action is emptied before it runs, so it runs once and may itself set the action for a
    // later frame.
    if (action) std::exchange(action, nullptr)();
  }
};

class Results : public ::testing::Test, protected test_support::SceneServices {
 protected:
  // Binary fractions of a second add up exactly, so the frame counts below are exact.
  static constexpr float kFrame = 1.0f / 64;

  // The base is built before the members, so the store is only an address at this point and the
  // base constructor must not call through it.
  Results() : SceneServices(kPrefs | kAnimation, &counted) {
    platform::Scene& s = t.scene();
    Node& gem_node = s.CreateNode("gems");
    gems = &gem_node.AddComponent<Project::UI::GemManager>();

    Node& node = s.CreateNode("results");
    result = &node.AddComponent<RaceResult>();
    over_panel = &s.CreateNode("over", &node);
    s.CreateNode("label", over_panel).AddComponent<UiText>();
    over_panel->AddComponent<platform::Animator>().controller = test_support::TriggerController();
    over_panel->SetActive(false);
    finish_panel = &s.CreateNode("finish", &node);
    finish_panel->SetActive(false);
    rank_result = &s.CreateNode("list", finish_panel);
    btn_continue = &s.CreateNode("continue", finish_panel);
    // Starts at zero so that the scaling in can be measured from nothing.
    btn_continue->set_local_scale({0, 0, 0});
    result->over_panel = over_panel;
    result->finish_panel = finish_panel;
    result->rank_result = rank_result;
    result->btn_continue = btn_continue;
    live_score = &s.CreateNode("score");
    result->live_score = live_score;
    result->box_result = platform::Template::FromFunction(
        "result box", [](platform::Scene& scene) -> Node& { return ResultBox(scene); });
    // With a straight line from 0 to 1 the scale equals the progress of the step, so tests can
    // work out scales and frame counts by hand.
    result->anim_box = platform::Curve::Linear(0, 0, 1, 1);
    for (int n = 1; n <= 4; ++n) result->img_box_result.push_back(MakeSprite("bg" + std::to_string(n), 8, 8));

    in_frame = &s.CreateNode("caller").AddComponent<InFrame>();
    // Expected totals in the tests count from these 100 points and 50 gems.
    progress.AddExperience(100);
    progress.AddGems(50);
    Frame();
  }

  void Frame() { t.Frame(kFrame); }
  void Frames(int n) { t.Frames(n, kFrame); }
  // Used where exact frames are counted. Tests that call ShowFinish directly wait with frames to
  // spare instead.
  void ShowFinishInAFrame() {
    in_frame->action = [this] { result->ShowFinish(); };
    Frame();
  }
  void Hand(const std::vector<std::string>& names) {
    for (const std::string& name : names) result->AddToListResult(MakeSprite(name, 30, 60), name);
  }

  // Follows child indices down from a box: {1, 2, 0} goes to the car, its award, then the award's
  // label.
  UiText* Label(int box, std::initializer_list<int> path) {
    Node* node = rank_result->child(box);
    for (const int index : path) node = node->child(index);
    return node->GetComponent<UiText>();
  }
  Node* PictureOf(int box, bool second) {
    Node* picture = rank_result->child(box)->child(1)->child(0);
    return second ? picture->child(0) : picture;
  }

  // Members are destroyed in reverse order, so the engine and its scene go before the progress,
  // the store and the notice capture declared above it.
  test_support::NoticeCapture notices;
  test_support::CountingPrefStore counted;
  Project::Game::Progress progress{&counted};
  test_support::TestEngine t{*this};
  Project::UI::GemManager* gems = nullptr;
  RaceResult* result = nullptr;
  Node* over_panel = nullptr;
  Node* finish_panel = nullptr;
  Node* live_score = nullptr;
  Node* rank_result = nullptr;
  Node* btn_continue = nullptr;
  InFrame* in_frame = nullptr;
};

}  // namespace

TEST_F(Results, FinishingSecondOfFourListsEveryCarAndAwardsTheSecondPlace) {
  Hand({"r1", "Me", "r2", "r3"});
  result->ShowFinish();
  EXPECT_TRUE(finish_panel->active_self());
  EXPECT_FALSE(live_score->active_self()) << "the run's score shows through the list of places";
  Frames(120);

  ASSERT_EQ(rank_result->child_count(), 4);
  const char* places[] = {"1st", "2nd", "3rd", "4th"};
  const char* awards[] = {"+25xp    <#F59F12>/</color>     +90", "+10xp    <#F59F12>/</color>     +45",
                          "+5xp    <#F59F12>/</color>     +15", "+1xp    <#F59F12>/</color>     +5"};
  const std::vector<std::string> names{"r1", "Me", "r2", "r3"};
  for (int box = 0; box < 4; ++box) {
    Node& node = *rank_result->child(box);
    EXPECT_EQ(node.GetComponent<platform::Image>()->sprite,
              result->img_box_result[static_cast<std::size_t>(box)]);
    EXPECT_EQ(Label(box, {0, 0})->text, places[box]);
    EXPECT_EQ(Label(box, {1, 1})->text, names[static_cast<std::size_t>(box)]);
    EXPECT_EQ(Label(box, {1, 2, 0})->text, awards[box]);
    const platform::Color colour = box == 1 ? RaceResult::kPlayerColor : platform::Color::White();
    for (const UiText* label : {Label(box, {0, 0}), Label(box, {1, 1}), Label(box, {1, 2, 0})})
      EXPECT_EQ(label->tint, colour) << "box " << box;
    for (const bool second : {false, true}) {
      const Node* picture = PictureOf(box, second);
      EXPECT_EQ(picture->GetComponent<platform::Image>()->sprite->name(),
                names[static_cast<std::size_t>(box)]);
      // The 30 by 60 sprite is shown at 2.5 times its size, and the nested picture gets the same
      // size as its parent.
      EXPECT_FLOAT_EQ(picture->GetComponent<platform::RectTransform>()->size.x, 75);
      EXPECT_FLOAT_EQ(picture->GetComponent<platform::RectTransform>()->size.y, 150);
    }
    // Only x and y are scaled in; z stays 0.
    EXPECT_EQ(node.local_scale(), platform::Vec3(1, 1, 0));
  }
  EXPECT_EQ(btn_continue->local_scale(), platform::Vec3(1, 1, 0));
  // Second place adds 10 points to 100 and 45 gems to 50, matching the award label of that box.
  EXPECT_EQ(progress.experience(), 110);
  EXPECT_EQ(gems->value(), 95);
  EXPECT_EQ(progress.gems(), 95);
}

TEST_F(Results, BoxesScaleInOneAfterAnotherEachALittleSlowerDownToOneSecond) {
  std::vector<std::string> names;
  // The player comes last, so the lowest award is reached only after all sixteen boxes.
  for (int n = 1; n <= 16; ++n) names.push_back(n == 16 ? "Me" : "car" + std::to_string(n));
  Hand(names);
  const int experience_before = progress.experience();
  ShowFinishInAFrame();
  // The first box is made during the call itself, which counts as frame 0.
  std::vector<int> made_at{0};
  int exp_written_at = -1;
  // The expected gaps add up to 282 frames, so 800 only stops the loop when the award never comes.
  for (int frame = 1; frame <= 800 && exp_written_at < 0; ++frame) {
    Frame();
    // One entry per frame is enough, because the shortest expected gap is 5 frames.
    if (rank_result->child_count() > static_cast<int>(made_at.size())) made_at.push_back(frame);
    if (progress.experience() != experience_before) exp_written_at = frame;
  }
  ASSERT_EQ(made_at.size(), 16u);
  // The award is written when the last box is done, so it serves as the end mark of box 16.
  made_at.push_back(exp_written_at);
  for (int k = 1; k <= 16; ++k) {
    const int speed = std::max(16 - k, 1);
    // Division rounded up: box 1 has speed 15 and takes (64 + 14) / 15 = 5 frames, while boxes 15
    // and 16 both have speed 1 and take 64.
    const int frames = (64 + speed - 1) / speed;
    EXPECT_EQ(made_at[static_cast<std::size_t>(k)] - made_at[static_cast<std::size_t>(k - 1)], frames)
        << "box " << k;
  }
  // There are four backgrounds, and places beyond the fourth reuse the last one. The award is
  // likewise the single point of fourth place.
  EXPECT_EQ(rank_result->child(15)->GetComponent<platform::Image>()->sprite, result->img_box_result[3]);
  EXPECT_EQ(Label(15, {0, 0})->text, "16th");
  EXPECT_EQ(progress.experience(), 101);
}

TEST_F(Results, EmptyListAwardsNothingAndScalesTheContinueButtonInAtOnce) {
  ShowFinishInAFrame();
  EXPECT_TRUE(finish_panel->active_self());
  // The first step is taken within the calling frame. The scale grows by 2 a second, so 16 steps
  // of 2/64 give the 0.5 checked below.
  EXPECT_FLOAT_EQ(btn_continue->local_scale().x, 2 * kFrame);
  Frames(15);
  EXPECT_FLOAT_EQ(btn_continue->local_scale().x, 0.5f);
  // By now 56 steps would give 1.75, so the exact 1 shows that the scale is capped.
  Frames(40);
  EXPECT_EQ(rank_result->child_count(), 0);
  EXPECT_EQ(btn_continue->local_scale(), platform::Vec3(1, 1, 0));
  EXPECT_EQ(progress.experience(), 100);
  EXPECT_EQ(gems->value(), 50);
}

TEST_F(Results, FinishAwardsAtMostOncePerRun) {
  Hand({"Me", "r1"});
  result->ShowFinish();
  // Five frames in, the list is still being shown, so the second call arrives in the middle of the
  // first.
  Frames(5);
  result->ShowFinish();
  Hand({"Me"});
  Frames(120);
  result->ShowFinish();
  Frames(120);
  EXPECT_EQ(rank_result->child_count(), 2);
  // One first place gives 100 + 25 points and 50 + 90 gems; a repeated award would give more.
  EXPECT_EQ(progress.experience(), 125);
  EXPECT_EQ(gems->value(), 140);
}

TEST_F(Results, EachPanelSoundsOnceAsItOpensAndItsNodeGoesWhenTheSoundEnds) {
  const std::vector<float> jingle(4410, 0.2f);  // 0.1 s
  result->finish_clip = platform::AudioClip::FromSamples("finish", jingle, 1, 44100);
  result->over_clip = platform::AudioClip::FromSamples("over", jingle, 1, 44100);
  // Counts nodes by name among the scene's roots, where the sound nodes are placed.
  const auto playing = [&](const char* name) {
    return std::count_if(t.scene().roots().begin(), t.scene().roots().end(),
                         [&](const platform::Node* n) { return n->name() == name; });
  };
  Hand({"Me"});
  result->ShowFinish();
  Frames(2);
  result->ShowFinish();
  // Four frames are 0.0625 s, less than the clip's 0.1 s, so a second sound would still be there
  // to count.
  Frames(2);
  EXPECT_EQ(playing("finish_sound"), 1);
  result->ShowOver(20);
  EXPECT_EQ(playing("over_sound"), 1);
  Frames(30);
  EXPECT_EQ(playing("finish_sound") + playing("over_sound"), 0);
}

TEST_F(Results, ExperienceStopsAtTheLargestStoredNumber) {
  // Leaves room for 3 more points, so the 25 of first place would overflow unless the sum is
  // capped.
  progress.AddExperience(kIntMax - 3 - progress.experience());
  Hand({"Me"});
  result->ShowFinish();
  Frames(120);
  EXPECT_EQ(progress.experience(), kIntMax);
  result->ShowOver(10);
  EXPECT_EQ(progress.experience(), kIntMax);
}

TEST_F(Results, PictureWithoutASpriteKeepsItsSize) {
  result->AddToListResult(nullptr, "Me");
  result->ShowFinish();
  // Read without running a frame, since the first box already exists when ShowFinish returns.
  const platform::Vec2 size = PictureOf(0, false)->GetComponent<platform::RectTransform>()->size;
  EXPECT_FLOAT_EQ(size.x, 10);
  EXPECT_FLOAT_EQ(size.y, 10);
}

TEST_F(Results, CrashShowsTheShareAndAwardsAPointAtOnceAndAGemASecondLater) {
  result->ShowOver(37);
  EXPECT_TRUE(over_panel->active_self());
  EXPECT_EQ(over_panel->child(0)->GetComponent<UiText>()->text, "37% Completed");
  EXPECT_EQ(progress.experience(), 101);
  Frame();
  EXPECT_EQ(over_panel->GetComponent<platform::Animator>()->current_state(), "is_trigger");
  // With the frame above this makes 59 frames, about 0.92 s; the 12 that follow pass the 64 frames
  // of a full second.
  Frames(58);
  EXPECT_EQ(gems->value(), 50) << "0.9 s after the crash";
  Frames(12);
  EXPECT_EQ(gems->value(), 51);
  EXPECT_EQ(progress.gems(), 51);
}
