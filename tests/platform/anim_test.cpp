/*
 * Checks the animation code from the controller down to the node: states and transitions, clip
 * time, and the tracks that write to position, scale, turn, colour, activity and camera size.
 * Tests build a controller in code, give it to an Animator, set triggers or bools and step the
 * engine with AnimatorTest::Frames. A trigger or bool is acted on in the next frame, which enters
 * the new state at time 0 and already writes the clip's first values. After n frames the state
 * time is therefore (n - 1) * kDt, which explains the odd frame counts in many tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/detail/animation_clip.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/color_target.h"
#include "platform/scene/scene.h"
#include "support/platform/notice_capture.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::NoticeCapture;
using test_support::TestEngine;

// A power of two, so clip ends fall exactly on frame boundaries.
constexpr float kDt = 1.0f / 64;
// Used as a key's tangent, where it makes the curve hold its value and jump at the next key.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A single key, so the curve has this value at whatever time it is read.
Curve Constant(float value) {
  return Curve({{0, value}});
}
// Holds `before` until time `at`, then `after`.
Curve Step(float at, float before, float after) {
  // Keys are time, value, in-tangent, out-tangent. The infinite tangents face each other across
  // the segment, so it stays at the first value until the second key's time.
  return Curve({{0, before, 0, kInf}, {at, after, kInf, 0}});
}

struct TrackSpec {
  std::string target;
  std::string property;
  Curve curve;
};

std::shared_ptr<const AnimationClip> MakeClip(std::string name, float duration, bool loop,
                                              std::vector<TrackSpec> tracks) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration, loop);
  // A refused property fails the test right here, so a misspelt name cannot pass as a track that
  // merely did nothing.
  for (auto& track : tracks)
    EXPECT_TRUE(clip->AddTrack(track.target, track.property, std::move(track.curve)));
  return clip;
}

// Holds a colour and nothing else, so colour tracks can be tested without a renderer.
class Tinted : public Component, public ColorTarget {
 public:
  explicit Tinted(Color tint) : tint_(tint) {}
  Color color() const override { return tint_; }
  void set_color(Color c) override { tint_ = c; }

 private:
  Color tint_;
};

class AnimatorTest : public ::testing::Test {
 protected:
  // Handing the system over as a service is not enough; it must also be added to the engine for
  // frames to run it.
  AnimatorTest() { t.engine().AddSystem(animation); }

  static Services WithAnimation(AnimationSystem& system) {
    Services services;
    services.animation = &system;
    return services;
  }

  static Animator& AddAnimator(Node& node, std::shared_ptr<const AnimatorController> controller) {
    auto& animator = node.AddComponent<Animator>();
    animator.controller = std::move(controller);
    return animator;
  }

  void Frames(int n) { t.Frames(n, kDt); }
  Scene& scene() { return t.scene(); }

  // Must be declared before the engine, which receives its address on construction. It is then
  // also destroyed after the engine.
  AnimationSystem animation;
  TestEngine t{WithAnimation(animation)};
};

// A pop: scale 1 -> 1.2 -> 1 over a quarter second, then back to idle.
std::shared_ptr<AnimatorController> PopController(std::string_view pop_from = "") {
  auto controller = std::make_shared<AnimatorController>("pop");
  controller->AddState("idle", nullptr);
  controller->AddState(
      "pop", MakeClip("pop", 0.25f, false, {{"", "scale", Curve({{0, 1}, {0.125f, 1.2f}, {0.25f, 1}})}}));
  // With an empty pop_from the trigger works from any state, even from pop itself, which it
  // restarts. With "idle" it is taken in idle only.
  EXPECT_TRUE(controller->AddTriggerTransition("is_trigger", "pop", pop_from));
  // When the clip ends, the state goes back to idle by itself.
  EXPECT_TRUE(controller->SetExit("pop", "idle"));
  return controller;
}

// The pop lasts 0.25 s, which is 16 frames of 1/64 s. The first frame enters it at time 0, so
// frame 9 shows the peak, frame 16 is the last one inside and frame 17 is back in idle.
TEST_F(AnimatorTest, TriggerPlaysItsClipOnceAndReturnsToTheDefaultState) {
  Node& label = scene().CreateNode("label");
  Animator& animator = AddAnimator(label, PopController());
  // Set before the animator ever ran, as a label that was just made and passed at once.
  animator.SetTrigger("is_trigger");

  Frames(1);
  EXPECT_EQ(animator.current_state(), "pop");
  EXPECT_FLOAT_EQ(label.local_scale().x, 1);
  Frames(8);
  EXPECT_FLOAT_EQ(label.local_scale().x, 1.2f);
  EXPECT_FLOAT_EQ(label.local_scale().y, 1.2f);
  // A "scale" track writes x and y only, so z keeps its own value.
  EXPECT_FLOAT_EQ(label.local_scale().z, 1);
  Frames(7);
  EXPECT_EQ(animator.current_state(), "pop");
  EXPECT_GT(label.local_scale().x, 1);

  Frames(1);
  EXPECT_EQ(animator.current_state(), "idle");
  // The clip's last value is still written in the frame that leaves the state. Otherwise the label
  // would stay slightly enlarged, as idle has no clip to correct it.
  EXPECT_FLOAT_EQ(label.local_scale().x, 1);
  Frames(20);
  EXPECT_EQ(animator.current_state(), "idle");

  // Firing again mid-pop starts the pop over.
  animator.SetTrigger("is_trigger");
  Frames(4);
  animator.SetTrigger("is_trigger");
  Frames(1);
  EXPECT_EQ(animator.current_state(), "pop");
  // A restart enters the same state again at time 0, where carrying on would show a later time.
  EXPECT_FLOAT_EQ(animator.state_time(), 0);
}

TEST_F(AnimatorTest, TriggerThatNoTransitionTakesIsDroppedAndResetTriggerCancels) {
  Node& label = scene().CreateNode("label");
  Animator& animator = AddAnimator(label, PopController("idle"));
  Frames(1);

  animator.SetTrigger("is_trigger");
  animator.ResetTrigger("is_trigger");
  Frames(1);
  EXPECT_EQ(animator.current_state(), "idle");

  animator.SetTrigger("is_trigger");
  Frames(2);
  ASSERT_EQ(animator.current_state(), "pop");
  // The pop has no way out on the trigger, so this one must not fire once it is back in idle.
  animator.SetTrigger("is_trigger");
  // Pop stands at 1/64 s here, so sixteen frames take it past its end. The trigger set meanwhile
  // was dropped when no transition took it, and is not saved up for idle.
  Frames(16);
  EXPECT_EQ(animator.current_state(), "idle");
  Frames(5);
  EXPECT_EQ(animator.current_state(), "idle");
}

TEST_F(AnimatorTest, BoolShowsAHaloWhileTrueAndAnimatesItEvenWhileHidden) {
  auto controller = std::make_shared<AnimatorController>("point");
  // A clip of length 0 still writes its values, which is how idle keeps the halo hidden. The
  // "active" track switches a node off at 0 and on at 1.
  controller->AddState("idle", MakeClip("idle", 0, false, {{"Halo", "active", Constant(0)}}));
  controller->AddState("selected", MakeClip("selected", 0.5f, true,
                                            {{"Halo", "active", Constant(1)},
                                             {"Halo", "scale", Curve({{0, 1}, {0.25f, 2}, {0.5f, 1}})}}));
  ASSERT_TRUE(controller->AddBoolTransition("is_select", true, "selected"));
  ASSERT_TRUE(controller->AddBoolTransition("is_select", false, "idle"));

  Node& point = scene().CreateNode("point");
  Node& halo = scene().CreateNode("Halo", &point);
  Animator& animator = AddAnimator(point, controller);
  Frames(1);
  EXPECT_FALSE(halo.active_self());

  animator.SetBool("is_select", true);
  EXPECT_TRUE(animator.GetBool("is_select"));
  Frames(1);
  EXPECT_EQ(animator.current_state(), "selected");
  // The track has to find its target while that node is inactive, or the halo could never be
  // switched on again.
  EXPECT_TRUE(halo.active());
  // Sixteen frames are 0.25 s, the middle of the loop, where the scale peaks at 2.
  Frames(16);
  EXPECT_FLOAT_EQ(halo.local_scale().x, 2);
  Frames(32);  // one loop later
  EXPECT_FLOAT_EQ(halo.local_scale().x, 2);

  animator.SetBool("is_select", false);
  Frames(1);
  EXPECT_EQ(animator.current_state(), "idle");
  EXPECT_FALSE(halo.active_self());

  // Only a change counts: on and off again before the animator looks is no change.
  animator.SetBool("is_select", true);
  animator.SetBool("is_select", false);
  Frames(1);
  EXPECT_EQ(animator.current_state(), "idle");
  // Setting the value it already has does not restart the state.
  animator.SetBool("is_select", true);
  Frames(3);
  animator.SetBool("is_select", true);
  Frames(1);
  // The first of the four frames entered the state at 0, so three advances follow. A restart by
  // the repeated SetBool would leave 0 here.
  EXPECT_FLOAT_EQ(animator.state_time(), 3 * kDt);
}

// The numbers within each group differ from one another, so a track that writes to the wrong axis
// or channel shows up.
struct Look {
  Vec3 position{1, 2, 3};
  Vec3 scale{2, 3, 4};
  float angle = 10;
  Color first{0.1f, 0.2f, 0.3f, 0.4f};
  Color second{0.5f, 0.6f, 0.7f, 0.8f};
};

// Every case starts from the same Look and applies its change to a second one, and the node must
// then match that in full. Plain "scale" leaves z at 4, "alpha" does the same as "color.a", and
// colour tracks reach both colour components on the node.
TEST_F(AnimatorTest, EachPropertyTrackChangesOnlyItsPropertyOnTheTargetNode) {
  const struct {
    const char* property;
    float value;
    std::function<void(Look&)> change;
  } cases[] = {
      {"position.x", 5, [](Look& l) { l.position.x = 5; }},
      {"position.y", 5, [](Look& l) { l.position.y = 5; }},
      {"scale", 0.5f, [](Look& l) { l.scale = Vec3(0.5f, 0.5f, 4); }},
      {"scale.x", 0.5f, [](Look& l) { l.scale.x = 0.5f; }},
      {"scale.y", 0.5f, [](Look& l) { l.scale.y = 0.5f; }},
      {"rotation", 90, [](Look& l) { l.angle = 90; }},
      {"color.r", 0.9f, [](Look& l) { l.first.r = l.second.r = 0.9f; }},
      {"color.g", 0.9f, [](Look& l) { l.first.g = l.second.g = 0.9f; }},
      {"color.b", 0.9f, [](Look& l) { l.first.b = l.second.b = 0.9f; }},
      {"color.a", 0.9f, [](Look& l) { l.first.a = l.second.a = 0.9f; }},
      {"alpha", 0, [](Look& l) { l.first.a = l.second.a = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    const Look before;
    Node& panel = scene().CreateNode("panel");
    Node& body = scene().CreateNode("Body", &panel);
    Node& sprite = scene().CreateNode("Sprite", &body);
    sprite.set_local_position(before.position);
    sprite.set_local_scale(before.scale);
    sprite.set_local_rotation(Quat::FromZ(before.angle));
    auto& first = sprite.AddComponent<Tinted>(before.first);
    auto& second = sprite.AddComponent<Tinted>(before.second);

    auto controller = std::make_shared<AnimatorController>("look");
    controller->AddState("shown",
                         MakeClip("shown", 1, false, {{"Body/Sprite", c.property, Constant(c.value)}}));
    AddAnimator(panel, controller);
    // One frame is enough, because entering the default state writes its constant values at once.
    Frames(1);

    Look expected;
    c.change(expected);
    EXPECT_EQ(sprite.local_position(), expected.position);
    EXPECT_EQ(sprite.local_scale(), expected.scale);
    EXPECT_NEAR(sprite.local_rotation().EulerZ(), expected.angle, 1e-3f);
    EXPECT_EQ(first.color(), expected.first);
    EXPECT_EQ(second.color(), expected.second);
    // Body only lies on the path to the target, so nothing may be written to it.
    EXPECT_EQ(body.local_scale(), Vec3(1, 1, 1));
    scene().Destroy(&panel);
  }
}

// The out clip ends by switching off the very panel its animator sits on. The value at 0.25 s
// falls exactly on the clip's end, so it must be written in the frame that exits to idle, or the
// panel would stay on at scale 0.
TEST_F(AnimatorTest, GaragePanelScalesInAndAfterScalingOutSwitchesItselfOff) {
  auto controller = std::make_shared<AnimatorController>("garage");
  controller->AddState("idle", nullptr);
  controller->AddState("in", MakeClip("in", 0.25f, false, {{"", "scale", Curve::Linear(0, 0, 0.25f, 1)}}));
  controller->AddState(
      "out", MakeClip("out", 0.25f, false,
                      {{"", "scale", Curve::Linear(0, 1, 0.25f, 0)}, {"", "active", Step(0.25f, 1, 0)}}));
  ASSERT_TRUE(controller->AddTriggerTransition("is_active", "in"));
  ASSERT_TRUE(controller->AddTriggerTransition("is_unactive", "out"));
  ASSERT_TRUE(controller->SetExit("out", "idle"));

  Node& panel = scene().CreateNode("garage");
  Animator& animator = AddAnimator(panel, controller);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    // The in clip has no "active" track, so the panel has to be switched on by hand. The second
    // round shows that it can be opened again after switching itself off.
    panel.SetActive(true);
    animator.SetTrigger("is_active");
    Frames(1);
    EXPECT_FLOAT_EQ(panel.local_scale().x, 0);
    // The in state has no exit, so after its 16 frames it holds the last value, a scale of 1.
    Frames(30);
    EXPECT_FLOAT_EQ(panel.local_scale().x, 1);

    animator.SetTrigger("is_unactive");
    // The first of these frames enters at time 0, so the sixteenth is at 15/64 s and the panel is
    // still shown. One more reaches the end.
    Frames(16);
    EXPECT_TRUE(panel.active_self());
    EXPECT_GT(panel.local_scale().x, 0);
    Frames(1);
    EXPECT_FALSE(panel.active_self());
    EXPECT_FLOAT_EQ(panel.local_scale().x, 0);
    Frames(5);
    EXPECT_FALSE(panel.active_self());
  }
}

TEST_F(AnimatorTest, ZoomTriggersDriveTheVirtualCameraSize) {
  auto controller = std::make_shared<AnimatorController>("camera");
  controller->AddState("menu", nullptr);
  controller->AddState(
      "zoom_in", MakeClip("zoom_in", 0.5f, false, {{"", "camera.size", Curve::Linear(0, 2.5f, 0.5f, 4)}}));
  controller->AddState(
      "zoom_out", MakeClip("zoom_out", 0.5f, false, {{"", "camera.size", Curve::Linear(0, 4, 0.5f, 6)}}));
  ASSERT_TRUE(controller->AddTriggerTransition("zoom_in", "zoom_in"));
  ASSERT_TRUE(controller->AddTriggerTransition("zoom_out", "zoom_out"));

  Node& rig = scene().CreateNode("CM_cam");
  auto& camera = rig.AddComponent<VirtualCamera>();
  camera.orthographic_size = 2.5f;
  Animator& animator = AddAnimator(rig, controller);
  Frames(10);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 2.5f);

  animator.SetTrigger("zoom_in");
  // Seventeen frames put the clip at 16/64 = 0.25 s, half of its length, so the size is 2.5 + 0.75
  // = 3.25.
  Frames(17);
  EXPECT_NEAR(camera.orthographic_size, 3.25f, 1e-5f);
  Frames(40);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 4);
  animator.SetTrigger("zoom_out");
  Frames(40);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 6);
  // The triggers name no source state, so zooming in works from zoom_out just as it did from the
  // menu.
  animator.SetTrigger("zoom_in");
  Frames(40);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 4);
}

// Names the controller lacks have no effect and read back as false. An Animator without a
// controller accepts the same calls and reports an empty state name.
TEST_F(AnimatorTest, UnknownNamesAndAMissingControllerAreIgnored) {
  Node& point = scene().CreateNode("point");
  Animator& bare = point.AddComponent<Animator>();
  bare.SetTrigger("is_trigger");
  bare.SetBool("is_select", true);
  Frames(2);
  EXPECT_EQ(bare.current_state(), "");
  EXPECT_FALSE(bare.GetBool("is_select"));

  Node& label = scene().CreateNode("label");
  Animator& animator = AddAnimator(label, PopController());
  Frames(1);
  animator.SetTrigger("no_such_trigger");
  animator.ResetTrigger("no_such_trigger");
  animator.SetBool("no_such_bool", true);
  animator.SetBool("is_trigger", true);  // a trigger is not a bool
  Frames(3);
  EXPECT_EQ(animator.current_state(), "idle");
  EXPECT_FALSE(animator.GetBool("no_such_bool"));
  EXPECT_FALSE(animator.GetBool("is_trigger"));
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNothingAndStartsAfreshWhenEnabledAgain) {
  Node& button = scene().CreateNode("unlock");
  Animator& animator = AddAnimator(button, PopController());
  animator.SetTrigger("is_trigger");
  Frames(5);
  ASSERT_EQ(animator.current_state(), "pop");

  animator.set_enabled(false);
  // Reset by hand, so that any write by the disabled animator would show in the scale.
  button.set_local_scale({1, 1, 1});
  animator.SetTrigger("is_trigger");
  Frames(20);
  EXPECT_EQ(button.local_scale(), Vec3(1, 1, 1));
  EXPECT_EQ(animator.current_state(), "pop");
  // Five frames brought the state to 4/64 s, and it has stood still since.
  EXPECT_FLOAT_EQ(animator.state_time(), 4 * kDt);

  // Clears the trigger set while disabled. The state seen after enabling then comes from the fresh
  // start alone and not from a transition.
  animator.ResetTrigger("is_trigger");
  animator.set_enabled(true);
  Frames(1);
  // Enabling goes back to the default state instead of resuming the pop at 4/64 s.
  EXPECT_EQ(animator.current_state(), "idle");
  EXPECT_EQ(button.local_scale(), Vec3(1, 1, 1));
}

// A track whose path leads nowhere is reported once, not in each of the ten frames, and does not
// stop the clip's other track from writing.
TEST_F(AnimatorTest, TrackWithoutItsNodeIsSkippedWithOneNotice) {
  NoticeCapture notices;
  Node& panel = scene().CreateNode("panel");
  auto controller = std::make_shared<AnimatorController>("panel");
  controller->AddState("shown", MakeClip("shown", 1, true,
                                         {{"Gone/Child", "alpha", Constant(0)}, {"", "scale", Constant(3)}}));
  AddAnimator(panel, controller);
  Frames(10);
  EXPECT_FLOAT_EQ(panel.local_scale().x, 3);
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("Gone/Child"), std::string::npos);
}

TEST(AnimatorControllerTest, BuildingMistakesAreRefusedWithANotice) {
  NoticeCapture notices;
  AnimatorController controller("menu");
  ASSERT_TRUE(controller.AddState("idle", nullptr));
  ASSERT_TRUE(controller.AddState("open", nullptr));
  ASSERT_TRUE(controller.AddTriggerTransition("is_open", "open"));

  EXPECT_FALSE(controller.AddState("idle", nullptr));
  EXPECT_FALSE(controller.AddTriggerTransition("is_close", "closed"));
  // Here the target exists but the source state does not; an unknown name at either end is enough
  // to refuse.
  EXPECT_FALSE(controller.AddTriggerTransition("is_close", "idle", "closing"));
  // The name already belongs to a trigger, and a parameter cannot be both trigger and bool.
  EXPECT_FALSE(controller.AddBoolTransition("is_open", true, "idle"));
  EXPECT_FALSE(controller.SetExit("open", "nowhere"));
  EXPECT_FALSE(controller.SetDefault("nowhere"));
  EXPECT_EQ(notices.notices().size(), 6u);
  // Nothing refused was half-added.
  EXPECT_EQ(controller.states().size(), 2u);
  EXPECT_EQ(controller.transitions().size(), 1u);
  // A result of -1 means no such parameter. The refused transitions must not leave their trigger
  // name registered.
  EXPECT_EQ(controller.FindParameter("is_close", true), -1);
  // The first state added is the default until SetDefault accepts another one.
  EXPECT_EQ(controller.default_state(), 0);

  AnimationClip clip("fade", 1);
  notices.Clear();
  // An unknown property is refused when the track is added and leaves the clip without tracks; the
  // colour properties are spelt "color".
  EXPECT_FALSE(clip.AddTrack("", "colour", Constant(1)));
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("colour"), std::string::npos);
  EXPECT_TRUE(clip.tracks().empty());
}

// A looping clip of length 1 turns 3.25 into 0.25, while one that does not loop holds 3.5 at 1.
// Length 0 is allowed even when looping and gives time 0. A negative or NaN length is treated as 0
// and gives a notice.
TEST(AnimationClipTest, TimeWrapsWhenLoopingAndHoldsAtTheEndOtherwise) {
  NoticeCapture notices;
  const struct {
    float duration;
    bool loop;
    float state_time;
    float clip_time;
  } cases[] = {{1, false, 0.25f, 0.25f}, {1, false, 3.5f, 1},
               {1, true, 3.25f, 0.25f},  {0, true, 2, 0},
               {-1, false, 2, 0},        {std::numeric_limits<float>::quiet_NaN(), true, 2, 0}};
  for (const auto& c : cases) {
    const AnimationClip clip("c", c.duration, c.loop);
    EXPECT_FLOAT_EQ(clip.ClipTime(c.state_time), c.clip_time) << c.duration << (c.loop ? " looped" : "");
  }
  EXPECT_EQ(notices.notices().size(), 2u);  // the two lengths that are no length
}

}  // namespace
}  // namespace platform
