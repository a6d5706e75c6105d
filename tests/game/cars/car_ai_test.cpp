/*
 * Checks how a rival car picks a point, circles it, and leaves the circle through a marker, a
 * crash or the point's removal. Tests that need a rival in mid-drift take it from DriftingRival,
 * which builds on Rival; others place points around a fresh rival and step frames by hand.
 * Markers, finish lines and edges are handed straight to OnTriggerEnter and OnCollisionEnter, so
 * no real contact has to happen. Checks made before the next Frame therefore see what the event
 * changed by itself.
 */
#include "game/cars/car_ai.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/cars/drift_geometry.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/render/text_label.h"
#include "support/game/race_scene.h"

using namespace test_support;
using platform::Quat;

namespace {

// Gives RaceScene a rival whose smoke, sound and burn are real nodes, so a test can look for them
// in the scene. The fields are filled before set_isActive(true) releases the car, so its first
// frame already finds them.
class RivalCar : public RaceScene {
 protected:
  // A released rival standing still at `at`, with its guide line, drift smoke and drift sound.
  CarAI& Rival(Vec3 at, float acc = 0, float speed = 0) {
    CarAI& rival = AddRival("rival", at);
    rival.set_acc(acc);
    rival.SetSpeed(speed);
    Node& line = scene().CreateNode("line_img");
    // Hidden at the start, so a test that finds the line active knows the rival switched it on.
    line.SetActive(false);
    rival.line_img = &line;
    // The root carries no effect itself; it sits on the first child, which is where SmokePlaying
    // looks.
    rival.wheel_smoke = platform::Template::FromFunction("wheel_smoke", [](platform::Scene& s) -> Node& {
      Node& root = s.CreateNode("wheel_smoke");
      s.CreateNode("emitter", &root).AddComponent<platform::ParticleEffect>().Play();
      return root;
    });
    rival.drift_audio =
        &scene().CreateNode("drift_audio", &rival.node()).AddComponent<platform::AudioSource>();
    rival.burn = platform::Template::FromFunction(
        "burn", [](platform::Scene& s) -> Node& { return s.CreateNode("burn"); });
    rival.set_isActive(true);
    return rival;
  }

  // A rival that has cruised up to its point and is circling it at speed.
  CarAI& DriftingRival() {
    // The point lies sqrt(1.44 + 2.25) = 1.92 away: within the reach of 2 but beyond the drift
    // margin of about 1.32 for acc 0. The rival has to drive closer first and so enters the circle
    // at speed.
    AddPoint({1.2f, 1.5f, 0});
    CarAI& rival = Rival({0, 0, 0}, 0, 2.5f);
    // Stops at the first frame that fills the circle; the cap of 100 frames ends the loop if no
    // drift starts, and the check below reports it.
    for (int i = 0; i < 100 && rival.circle_points().empty(); ++i) Frame();
    Frames(5);
    EXPECT_FALSE(rival.circle_points().empty());
    EXPECT_GT(rival.current_speed(), 2);
    return rival;
  }

  // Leaves out roots already marked as destroying, which the scene's list can still hold.
  int CountRoots(const std::string& name) {
    int count = 0;
    for (const Node* root : scene().roots())
      if (root->name() == name && !root->destroying()) ++count;
    return count;
  }
};

// Returns the first root with the template's name and does not tell one rival's copy from
// another's, so it suits scenes where one rival drifts. Null means there is no copy at that
// moment.
Node* SmokeCopy(platform::Scene& scene) {
  for (Node* root : scene.roots())
    if (root->name() == "wheel_smoke") return root;
  return nullptr;
}

// A null copy counts as not playing, so false alone does not prove that a copy exists.
bool SmokePlaying(Node* copy) {
  return copy && copy->child(0)->GetComponent<platform::ParticleEffect>()->IsPlaying();
}

}  // namespace

// Uses AddRival directly, because Rival would release the car at once and hide the state before
// the release. The effect is started by hand so that the first frame has something to stop.
TEST_F(RivalCar, FirstFrameStopsTheSmokeAndFreezesTheBodyAndTheReleasePlaysIt) {
  CarAI& rival = AddRival("rival", {0, 0, 0});
  auto& body = rival.node().AddComponent<platform::RigidBody>();
  auto& smoke = scene().CreateNode("smoke", &rival.node()).AddComponent<platform::ParticleEffect>();
  smoke.Play();
  rival.smoke = &smoke;
  Frame();
  EXPECT_FALSE(smoke.IsPlaying());
  EXPECT_TRUE(body.freeze_rotation());
  EXPECT_FALSE(rival.isActive());

  rival.set_isActive(true);
  EXPECT_TRUE(rival.isActive());
  EXPECT_TRUE(smoke.IsPlaying());
}

// The cases bracket the limit from both sides: with acc 0 it lies between 1.31 and 1.33, with acc
// 0.3 between 1.61 and 1.63, so acc widens the margin by its own value. A point beyond the margin
// is still selected.
TEST_F(RivalCar, DriftStartsOnceWithinTheApproachMargin) {
  struct Case {
    float acc;
    float distance;
    bool drifts;
  };
  const Case cases[] = {{0, 1.31f, true}, {0, 1.33f, false}, {0.3f, 1.61f, true}, {0.3f, 1.63f, false}};
  std::vector<CarAI*> rivals;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Rivals stand 100 units apart, far beyond their reach of 2, so each one sees just its own
    // point.
    const Vec3 at{100.0f * static_cast<float>(i), 0, 0};
    AddPoint(at + Vec3{cases[i].distance, 0, 0});
    rivals.push_back(&Rival(at, cases[i].acc));
  }
  Frame();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_NE(rivals[i]->select_point(), nullptr) << c.acc << " " << c.distance;
    EXPECT_EQ(!rivals[i]->circle_points().empty(), c.drifts) << c.acc << " " << c.distance;
  }
}

TEST_F(RivalCar, CirclesArePointsAboutHalfAUnitApartUpToTheLargestRadius) {
  struct Case {
    float distance;
    float acc;
    std::size_t points;
    float radius;
  };
  const Case cases[] = {{1.32f, 0.3f, 16, 1.32f}, {1.5f, 0.3f, 18, 1.5f}, {1.8f, 0.5f, 21, 1.7f}};
  std::vector<CarAI*> rivals;
  std::vector<Node*> drift_points;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Vec3 at{100.0f * static_cast<float>(i), 0, 0};
    drift_points.push_back(&AddPoint(at + Vec3{cases[i].distance, 0, 0}));
    rivals.push_back(&Rival(at, cases[i].acc));
  }
  Frame();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const CarAI& rival = *rivals[i];
    ASSERT_EQ(rival.circle_points().size(), cases[i].points) << cases[i].distance;
    EXPECT_FLOAT_EQ(rival.distance_to_point(), cases[i].radius);
    for (const Vec3& p : rival.circle_points())
      EXPECT_NEAR(Vec3::Distance(p, drift_points[i]->position()), cases[i].radius, 1e-4f);
  }
}

// At full speed the volume would be 0.2, at half speed 0.1. Pitch is checked as a range rather
// than one value.
TEST_F(RivalCar, DriftCarriesTheSmokeCopyAndItsSoundFollowsTheSpeed) {
  CarAI& rival = DriftingRival();
  Node* copy = SmokeCopy(scene());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position(), rival.node().position());
  EXPECT_NEAR(rival.drift_audio->volume(), rival.current_speed() / rival.speed() * 0.2f, 1e-5f);
  EXPECT_GE(rival.drift_audio->pitch(), 0.9f);
  EXPECT_LE(rival.drift_audio->pitch(), 1.1f);
  EXPECT_FLOAT_EQ(rival.dim_angle(), 25);
  EXPECT_FALSE(rival.enable_auto_rot());
  ASSERT_TRUE(rival.line_img->active_self());
  // Taken after the move, while the line was scaled from the place before it, hence a tolerance
  // worth 0.1 units of travel at 40 per unit.
  const float distance = Vec3::Distance(rival.node().position(), rival.select_point()->position());
  EXPECT_NEAR(rival.line_img->local_scale().y, 40 * distance, 40 * 0.1f)
      << "measured before this frame's move";
}

// The 750 frames are 15 seconds of drift. Speed has to end at exactly 0, since a negative value
// would drive the car backwards round its circle.
TEST_F(RivalCar, LongDriftStopsTheRivalButNeverRunsItBackwards) {
  CarAI& rival = DriftingRival();
  for (int i = 0; i < 750; ++i) {
    Frame();
    ASSERT_GE(rival.current_speed(), 0) << "frame " << i;
  }
  EXPECT_EQ(rival.current_speed(), 0);
  const Vec3 standing = rival.node().position();
  Frames(10);
  EXPECT_EQ(rival.node().position(), standing);
}

TEST_F(RivalCar, RightHandPointIsCircledClockwise) {
  AddPoint({1.2f, 0, 0}, true);
  CarAI& rival = Rival({0, 0, 0});
  Frame();
  const auto& circle = rival.circle_points();
  ASSERT_GE(circle.size(), 2u);
  const Vec3 centre{1.2f, 0, 0};
  const Vec3 a = circle[0] - centre;
  const Vec3 b = circle[1] - centre;
  // The z part of the cross product of two neighbouring radii is negative for a clockwise step, so
  // its sign alone gives the direction.
  EXPECT_LT(a.x * b.y - a.y * b.x, 0) << "each next point lies clockwise";
  EXPECT_FLOAT_EQ(rival.dim_angle(), -25);
}

// A distance of 1.9 is within reach but beyond the drift margin, so the rival steers without a
// circle. The angle left to the point must shrink within a single frame.
TEST_F(RivalCar, FarRivalTurnsTowardsItsPointWithoutDrifting) {
  AddPoint({1.9f, 0, 0});
  CarAI& rival = Rival({0, 0, 0});
  Frame();
  EXPECT_TRUE(rival.circle_points().empty());
  const float before = Quat::Angle(Quat::Identity(), Project::Game::FacingRotation({0, 0, 0}, {1.9f, 0, 0}));
  const float after =
      Quat::Angle(rival.node().rotation(), Project::Game::FacingRotation({0, 0, 0}, {1.9f, 0, 0}));
  EXPECT_LT(after, before);
  EXPECT_TRUE(rival.line_img->active_self());
}

// The reach is exclusive: 102 - 100 = 2 exactly is refused, while 1.99 is accepted.
TEST_F(RivalCar, PointAtTwoIsOutOfReachAndTheLastDriftsPointIsNeverChosenAgain) {
  CarAI& far = Rival({100, 0, 0});
  AddPoint({102, 0, 0});
  Node& near_enough = AddPoint({200 + 1.99f, 0, 0});
  CarAI& near = Rival({200, 0, 0});
  Frame();
  EXPECT_EQ(far.select_point(), nullptr);
  EXPECT_FALSE(far.line_img->active_self());
  EXPECT_EQ(near.select_point(), &near_enough);

  // Both points are within reach of the third rival, at 1.0 and 1.9, so distance alone would pick
  // the first again after the marker.
  Node& drifted = AddPoint({1.0f, 0, 0});
  Node& next = AddPoint({0, 1.9f, 0});
  CarAI& rival = Rival({0, 0, 0});
  Frame();
  ASSERT_EQ(rival.select_point(), &drifted);
  ASSERT_FALSE(rival.circle_points().empty());
  rival.OnTriggerEnter(Marker(1));
  Frame();
  EXPECT_EQ(rival.select_point(), &next) << "the nearer point was this rival's last drift";
}

// The checks before the next Frame show that the marker ends the drift inside OnTriggerEnter. The
// turn towards 40 degrees then takes place over the following frames.
TEST_F(RivalCar, MarkerEndsTheDriftAtOnceAndTheRivalStraightensOntoTheNewHeading) {
  CarAI& rival = DriftingRival();
  Node* copy = SmokeCopy(scene());
  ASSERT_TRUE(SmokePlaying(copy));

  rival.OnTriggerEnter(Marker(3, 40));
  EXPECT_TRUE(rival.circle_points().empty());
  EXPECT_EQ(rival.select_point(), nullptr);
  EXPECT_FALSE(rival.line_img->active_self());
  EXPECT_FALSE(SmokePlaying(copy));
  EXPECT_EQ(rival.current_score(), 3);
  EXPECT_FLOAT_EQ(rival.current_rot_angle(), 40);
  EXPECT_TRUE(rival.enable_auto_rot());
  EXPECT_GE(rival._acc(), 0);
  EXPECT_LE(rival._acc(), 0.3f);

  Frames(40);
  EXPECT_LT(Quat::Angle(rival.node().rotation(), Quat::FromZ(40)), 3) << "rot_anim is flat: no lean";
  Frames(150);
  // Together the 40 and 150 frames make 3.8 seconds. The copy is looked up again because the old
  // pointer may refer to a destroyed node.
  EXPECT_EQ(SmokeCopy(scene()), nullptr) << "the smoke copy is gone 3 seconds after the drift";
}

// Marker angles add up, so a repeat that counted would give 60 instead of 30. The second marker
// adds 10 to reach 40, but its unreadable label leaves the score at 2.
TEST_F(RivalCar, SameMarkerCountsOnceAndABadLabelStopsTheMarkerHandling) {
  CarAI& rival = Rival({0, 0, 0});
  const platform::Contact marker = Marker(2, 30);
  rival.OnTriggerEnter(marker);
  rival.OnTriggerEnter(marker);
  EXPECT_FLOAT_EQ(rival.current_rot_angle(), 30);

  const platform::Contact bad = Marker(7, 10);
  bad.other_node->GetComponent<Project::Game::Stack>()->text()->text = "seven";
  rival.OnTriggerEnter(bad);
  EXPECT_EQ(rival.current_score(), 2);
  EXPECT_FLOAT_EQ(rival.current_rot_angle(), 40) << "the turn is taken before the number is read";
}

// Reaching the finish ends the driving but keeps the node, unlike a crash, which destroys it.
TEST_F(RivalCar, FinishLineStopsTheRivalWhereItIs) {
  CarAI& rival = Rival({0, 0, 0}, 0, 2.5f);
  Frames(5);
  rival.OnTriggerEnter(Tagged("Complete", true));
  EXPECT_TRUE(rival.is_finish());
  EXPECT_FALSE(rival.isActive());
  const Vec3 stopped = rival.node().position();
  Frames(20);
  EXPECT_EQ(rival.node().position(), stopped);
  EXPECT_FALSE(rival.node().destroying());
}

TEST_F(RivalCar, CrashLeavesABurnAndASoundAndDestroysTheRival) {
  AddPoint({1.2f, 0, 0});
  CarAI& rival = Rival({0, 0, 0}, 0, 2.5f);
  Frames(3);
  Node* copy = SmokeCopy(scene());
  ASSERT_TRUE(SmokePlaying(copy));
  // The reference turns empty once the node is destroyed, which a plain pointer could not show.
  const platform::Ref<Node> car = &rival.node();
  const platform::Contact edge = Tagged("Finish", false);
  rival.OnCollisionEnter(edge);
  // The second hit comes before the frame that removes the car, so the rival still receives it and
  // must not leave another burn or sound.
  rival.OnCollisionEnter(Tagged("Finish", false));
  EXPECT_FALSE(SmokePlaying(copy));
  EXPECT_EQ(CountRoots("burn"), 1);
  EXPECT_EQ(CountRoots("audio_hit"), 1);
  Frame();
  EXPECT_FALSE(car);
}

// The drift begins at distance 1.2; the other point, about 1.6 away, is in reach but outside the
// margin for acc 0. A new selection therefore cannot start a second circle and hide the end of the
// first.
TEST_F(RivalCar, DriftEndsWhenItsPointIsRemoved) {
  Node& point = AddPoint({1.2f, 0, 0});
  CarAI& rival = Rival({0, 0, 0}, 0, 2.5f);
  Frames(3);
  ASSERT_FALSE(rival.circle_points().empty());
  Node* copy = SmokeCopy(scene());
  // Another point in reach, but too far for a drift: the rival turns towards it.
  Node& other = AddPoint({-1.6f, 0, 0});
  scene().Destroy(&point);
  Frames(2);
  EXPECT_TRUE(rival.circle_points().empty());
  EXPECT_EQ(rival.select_point(), &other);
  EXPECT_FALSE(SmokePlaying(copy));
}

// A radius of 0.05 gives 2 * pi * 0.05 / 0.5 = 0.6 steps, which rounds down to no points. An empty
// circle must mean no drift and no smoke, though the point stays selected.
TEST_F(RivalCar, PointTooNearForACircleStartsNoDrift) {
  AddPoint({0.05f, 0, 0});
  CarAI& rival = Rival({0, 0, 0});
  Frames(2);
  EXPECT_NE(rival.select_point(), nullptr);
  EXPECT_TRUE(rival.circle_points().empty());
  EXPECT_EQ(SmokeCopy(scene()), nullptr);
}

TEST_F(RivalCar, ShadowFollowsTheCarAndTheSoundFadesAfterTheDrift) {
  CarAI& rival = DriftingRival();
  const Vec3 at = rival.node().position();
  EXPECT_EQ(rival.node().child(0)->position(), Vec3(at.x - 0.05f, at.y - 0.05f, 0));
  rival.OnTriggerEnter(Marker(1));
  const float volume = rival.drift_audio->volume();
  ASSERT_GT(volume, 0);
  Frames(5);
  // The fade is 1 unit per second, so five frames of 0.02 s take off 0.1, and the volume stops at
  // 0.
  EXPECT_NEAR(rival.drift_audio->volume(), std::max(0.0f, volume - 5 * kFrame), 1e-4f);
}
