/*
 * Checks that a CameraRig moves virtual cameras to their follow target and gives the chosen one's
 * x, y and orthographic size to the main Camera, which keeps its own z. The fixture adds the rig
 * to a test engine whose scene has a main camera at z = -10 and a car. A test sets up virtual
 * cameras and runs frames, and only then compares positions, since the rig does its work within a
 * frame. The last test runs an AnimationSystem beside the rig to see an animated zoom and the view
 * change together.
 */
#include "platform/camera/camera_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::TestEngine;

constexpr float kDt = 1.0f / 60;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A scene with the main camera back at z = -10, a virtual camera and a car to follow.
class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    t.engine().AddSystem(rig);
    main_node.set_position({0, 0, -10});
    car.set_position({3, 4, 0});
  }

  VirtualCamera& AddVirtualCamera(const char* name, Vec3 at = {}) {
    Node& node = scene().CreateNode(name);
    node.set_position(at);
    return node.AddComponent<VirtualCamera>();
  }

  Scene& scene() { return t.scene(); }

  // Order matters: the rig is built before the engine that is given it and destroyed after it, and
  // the nodes below need the engine's scene. All of them exist by the time the constructor body
  // runs.
  CameraRig rig;
  TestEngine t;
  Node& main_node = scene().CreateNode("Main Camera");
  Camera& main = main_node.AddComponent<Camera>();
  Node& car = scene().CreateNode("car");
};

// A crash's jolt moves the main camera about the rig, less and less, and leaves it where the
// rig is once it is over; the rig itself never moves with it.
TEST_F(CameraRigTest, AShakeJoltsTheViewAboutTheRigAndDiesAway) {
  VirtualCamera& virtual_camera = AddVirtualCamera("CM_cam", {1, 2, 0});
  virtual_camera.Shake(0.4f, 0.12f);
  float early = 0, late = 0;
  // These 24 frames of 1/60 s cover the shake's 0.4 s. The largest offset is kept separately for
  // the first 6 frames and for the rest, to compare the two.
  for (int frame = 0; frame < 24; ++frame) {
    t.Frame(kDt);
    EXPECT_EQ(virtual_camera.node().position(), Vec3(1, 2, 0));
    const Vec3 off = main_node.position() - Vec3(1, 2, -10);
    const float distance = std::hypot(off.x, off.y);
    // The shake may reach 0.12 on each axis, so the farthest point is the diagonal, 0.12 * sqrt(2)
    // or about 0.17.
    EXPECT_LE(distance, 0.12f * std::sqrt(2.0f));
    (frame < 6 ? early : late) = std::max(frame < 6 ? early : late, distance);
  }
  EXPECT_GT(early, 0.03f) << "no jolt";
  EXPECT_LT(late, early) << "the jolt does not die away";
  // One frame past the 0.4 s, where the position must match exactly and not just nearly.
  t.Frame(kDt);
  EXPECT_EQ(main_node.position(), Vec3(1, 2, -10)) << "the view stays off the rig";
}

TEST_F(CameraRigTest, WithoutDampingTheCameraSnapsOntoTargetAndOffsetAndTheMainCameraTakesIt) {
  VirtualCamera& virtual_camera = AddVirtualCamera("CM_cam", {-5, -5, -3});
  virtual_camera.orthographic_size = 2.5f;
  virtual_camera.offset = {0, 1, 0};
  virtual_camera.set_follow(&car);
  // A single frame takes the virtual camera all the way to car plus offset, (3, 4, 0) + (0, 1, 0)
  // = (3, 5, 0).
  t.Frame(kDt);
  EXPECT_EQ(virtual_camera.node().position(), Vec3(3, 5, 0));
  EXPECT_EQ(main_node.position(), Vec3(3, 5, -10));
  EXPECT_FLOAT_EQ(main.orthographic_size, 2.5f);

  car.set_position({7, 9, 0});
  virtual_camera.orthographic_size = 4;
  t.Frame(kDt);
  EXPECT_EQ(main_node.position(), Vec3(7, 10, -10));
  EXPECT_FLOAT_EQ(main.orthographic_size, 4);
}

TEST_F(CameraRigTest, DampedFollowIsTheSameAtAnyFrameRateAndReachesTheTarget) {
  VirtualCamera& virtual_camera = AddVirtualCamera("CM_cam");
  virtual_camera.damping = 0.5f;
  virtual_camera.set_follow(&car);

  // One second closes all but exp(-1 / 0.5) of the gap, at 60 or at 20 frames a second.
  const Vec3 after_one_second = Vec3(3, 4, 0) * (1 - std::exp(-2.0f));
  // Steps that each leave exp(-dt / 0.5) of the gap multiply to the same total however the second
  // is split: sixty of exp(-1/30) and twenty of exp(-1/10) both give exp(-2).
  t.Frames(60, 1.0f / 60);
  ExpectNear(virtual_camera.node().position(), after_one_second, 1e-4f);
  ExpectNear(main_node.position(), {after_one_second.x, after_one_second.y, -10}, 1e-4f);
  // Back to the origin, so the second run starts with the same gap as the first.
  virtual_camera.node().set_position({});
  t.Frames(20, 1.0f / 20);
  ExpectNear(virtual_camera.node().position(), after_one_second, 1e-4f);

  // Ten more seconds leave about exp(-20) of the gap, far below the tolerance.
  t.Frames(600, kDt);
  ExpectNear(virtual_camera.node().position(), car.position(), 1e-4f);
  ExpectNear(main_node.position(), {3, 4, -10}, 1e-4f);
}

TEST_F(CameraRigTest, WithoutAFollowTargetTheCameraStaysWhereContentPutsIt) {
  VirtualCamera& virtual_camera = AddVirtualCamera("CM_cam", {1, 2, 0});
  t.Frames(5, kDt);
  EXPECT_EQ(virtual_camera.node().position(), Vec3(1, 2, 0));
  EXPECT_EQ(main_node.position(), Vec3(1, 2, -10));

  virtual_camera.node().set_position({-4, 6, 0});
  t.Frame(kDt);
  EXPECT_EQ(main_node.position(), Vec3(-4, 6, -10));

  // A target destroyed mid-follow counts as none.
  virtual_camera.set_follow(&car);
  t.Frame(kDt);
  // Destroyed while still followed: the virtual camera stays at the car's last place, (3, 4, 0),
  // where the frame before had put it.
  scene().Destroy(&car);
  t.Frames(5, kDt);
  EXPECT_EQ(virtual_camera.node().position(), Vec3(3, 4, 0));
}

TEST_F(CameraRigTest, HighestPriorityOfTheEnabledVirtualCamerasWinsAndTheLastEnabledBreaksATie) {
  VirtualCamera& menu = AddVirtualCamera("menu", {1, 0, 0});
  VirtualCamera& run = AddVirtualCamera("run", {2, 0, 0});
  // Here menu wins although run was enabled later, so priority counts before order.
  menu.priority = 20;
  t.Frame(kDt);
  EXPECT_EQ(main_node.position().x, 1);

  menu.set_enabled(false);
  t.Frame(kDt);
  EXPECT_EQ(main_node.position().x, 2);

  // With equal priorities, switching menu on again makes it the last one enabled, and that
  // decides.
  menu.priority = run.priority;
  menu.set_enabled(true);
  t.Frame(kDt);
  EXPECT_EQ(main_node.position().x, 1);

  // An inactive node takes its virtual camera out of the choice just as a disabled component does.
  menu.node().SetActive(false);
  t.Frame(kDt);
  EXPECT_EQ(main_node.position().x, 2);
}

TEST_F(CameraRigTest, WithoutAMainCameraTheVirtualCameraStillFollows) {
  VirtualCamera& virtual_camera = AddVirtualCamera("CM_cam");
  virtual_camera.set_follow(&car);
  // Only the main camera's component is off; its node must stay where it was while the virtual
  // camera still reaches the car.
  main.set_enabled(false);
  t.Frame(kDt);
  EXPECT_EQ(virtual_camera.node().position(), Vec3(3, 4, 0));
  EXPECT_EQ(main_node.position(), Vec3(0, 0, -10));
}

// Animation runs before the rig within a frame, so the view never lags the zoom.
TEST(CameraRigZoomTest, AnimatedZoomReachesTheMainCameraInTheSameFrame) {
  // The systems are declared before the engine that refers to them, so they outlive it.
  CameraRig rig;
  AnimationSystem animation;
  Services services;
  services.animation = &animation;
  TestEngine engine(services);
  engine.engine().AddSystem(animation);
  engine.engine().AddSystem(rig);
  Camera& camera = engine.scene().CreateNode("Main Camera").AddComponent<Camera>();

  auto zoom = std::make_shared<AnimationClip>("zoom_out", 0.5f);
  // The size grows from 2.5 to 6 in 0.5 s, about 0.117 in each frame of 1/60 s.
  ASSERT_TRUE(zoom->AddTrack("", "camera.size", Curve::Linear(0, 2.5f, 0.5f, 6)));
  auto controller = std::make_shared<AnimatorController>("camera");
  // The menu state has no clip, so the size stays at 2.5 until the trigger is set.
  controller->AddState("menu", nullptr);
  controller->AddState("zoom_out", zoom);
  ASSERT_TRUE(controller->AddTriggerTransition("zoom_out", "zoom_out"));

  Node& rig_node = engine.scene().CreateNode("CM_cam");
  auto& virtual_camera = rig_node.AddComponent<VirtualCamera>();
  virtual_camera.orthographic_size = 2.5f;
  auto& animator = rig_node.AddComponent<Animator>();
  animator.controller = controller;
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 2.5f);
  animator.SetTrigger("zoom_out");
  engine.Frame(kDt);
  float previous = camera.orthographic_size;
  // These ten frames end well inside the 0.5 s zoom, so the size must grow in each one. Equality
  // with the virtual camera rules out a lag of one frame.
  for (int frame = 0; frame < 10; ++frame) {
    engine.Frame(kDt);
    EXPECT_GT(camera.orthographic_size, previous);
    EXPECT_EQ(camera.orthographic_size, virtual_camera.orthographic_size);
    previous = camera.orthographic_size;
  }
  // One more second goes past the clip's end, where the size holds its last value.
  engine.Frames(60, kDt);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 6);
}

}  // namespace
}  // namespace platform
