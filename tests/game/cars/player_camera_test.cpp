/*
 * Checks when the virtual camera takes the car as its follow target, and which zoom state and view
 * size it has around the start of a run. The tests put the camera's node at a chosen height, start
 * the run and step frames, then read the follow target, since a target once set is kept.
 */
#include <gtest/gtest.h>

#include "game/cars/cm_cam.h"
#include "game/cars/player_behaviour.h"
#include "support/game/player_scene.h"

using namespace test_support;

namespace {

// The car stands still at y = 0; the test moves the camera's node.
class CameraFollow : public PlayerScene {
 protected:
  void SetUp() override { Frame(); }
  void StartAt(float camera_y) {
    camera->set_position({0, camera_y, 0});
    StartStill();
  }
  bool Following() const { return virtual_camera->follow.get() == car_node; }
};

}  // namespace

TEST_F(CameraFollow, LevelCameraFollowsWithinTheStartingCall) {
  StartAt(2);
  for (const float y : {0.0f, 0.05f, -0.05f, 0.03f}) {
    // Each case is a fresh start of the run.
    car->set_isActive(false);
    // The target left by the case before would make this one pass by itself, so it is cleared
    // while the run is off.
    virtual_camera->follow.reset();
    camera->set_position({0, y, 0});
    car->set_isActive(true);
    EXPECT_TRUE(Following()) << y;
  }
}

TEST_F(CameraFollow, CameraFurtherThanTheToleranceWaitsUntilItIsLevel) {
  StartAt(0.06f);
  EXPECT_FALSE(Following());
  Frames(3);
  EXPECT_FALSE(Following());
  camera->set_position({0, 0.02f, 0});
  Frame();
  EXPECT_TRUE(Following());
  camera->set_position({0, 3, 0});
  Frame();
  EXPECT_TRUE(Following()) << "once set, the follow target stays";
}

TEST_F(CameraFollow, CameraPassingTheCarsHeightBetweenFramesCountsAsLevel) {
  // Neither 0.4 nor -0.4 is level by itself. The change of sign between two frames is what counts,
  // so the frame at 0.4 has to run before the camera moves below the car.
  StartAt(1.0f);
  camera->set_position({0, 0.4f, 0});
  Frame();
  EXPECT_FALSE(Following());
  camera->set_position({0, -0.4f, 0});
  Frame();
  EXPECT_TRUE(Following());
}

TEST_F(CameraFollow, RunStartZoomsTheCameraIn) {
  StartAt(5);
  Frame();
  EXPECT_EQ(CameraState(), "zoom_in");
}

TEST_F(PlayerScene, MenuViewHasTheDefaultSizeBeforeTheFirstFrame) {
  auto& view = camera->AddComponent<Project::Game::CM_cam>();
  virtual_camera->orthographic_size = 7;
  Frame();
  EXPECT_EQ(virtual_camera->orthographic_size, Project::Game::CM_cam::kDefaultSize);
  virtual_camera->orthographic_size = 4;
  view.SetDefaultView();
  EXPECT_EQ(virtual_camera->orthographic_size, 2.5f);
}
