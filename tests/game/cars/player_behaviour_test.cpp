/*
 * Follows the player's car from its creation and stored look through starting a run, choosing a
 * point, drifting and straightening. Tests drive it through Hold and Lift, PassMarker and counted
 * frames; StartStill begins a run without the car driving off, which keeps distances predictable.
 * The Drifting fixture starts each of its tests in mid-drift at cruising speed. Several waits
 * depend on the 0.5 second countdown that restarts at a release, so frame counts there are part of
 * the test.
 */
#include "game/cars/player_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/cars/drift_geometry.h"
#include "game/progress/progress.h"
#include "platform/render/sprite.h"
#include "support/game/player_scene.h"
#include "support/game/stored_progress.h"

using namespace test_support;
using platform::Quat;
using Project::Game::PlayerBehaviour;
using Project::Game::Progress;

namespace {

// A second car, made after the store has been prepared.
PlayerBehaviour& MakeCar(platform::Scene& scene) {
  // The renderers of the car and its shadow come before PlayerBehaviour, because creating that
  // component already puts the stored car's sprite on both.
  Node& node = scene.CreateNode("other car");
  node.AddComponent<platform::SpriteRenderer>();
  scene.CreateNode("shadow", &node).AddComponent<platform::SpriteRenderer>();
  return node.AddComponent<PlayerBehaviour>();
}

// An empty name stands for both a missing renderer and a renderer without a sprite.
std::string SpriteName(const Node& node) {
  const auto* renderer = node.GetComponent<platform::SpriteRenderer>();
  return renderer && renderer->sprite ? renderer->sprite->name() : "";
}

}  // namespace

// --- Creation and the first frame -------------------------------------------------------------

TEST_F(PlayerScene, CreationStoresTheDefaultCarAndShowsIt) {
  EXPECT_EQ(PlayerBehaviour::instance(), car);
  EXPECT_EQ(Progress(&prefs).owned_cars(), "0default");
  EXPECT_EQ(Progress(&prefs).equipped_car(), "0default");
  EXPECT_EQ(SpriteName(*car_node), "0default");
  EXPECT_EQ(SpriteName(*car_node->child(0)), "0default");
}

TEST_F(PlayerScene, StoredCarIsShownAndNamesThatAreNoCarShowTheDefault) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // The stored text must match a car name as it stands. Path-like forms such as "../Car/3taxi"
  // fall back to the default even though they end in a real car's name.
  const Case cases[] = {{"3taxi", "3taxi"},           {"nocar", "0default"},     {"", "0default"},
                        {"../Car/3taxi", "0default"}, {"Car/3taxi", "0default"}, {"/etc/passwd", "0default"}};
  for (const Case& c : cases) {
    StoreCars(prefs, "0default|3taxi", c.stored);
    notices.Clear();
    PlayerBehaviour& other = MakeCar(scene());
    EXPECT_EQ(SpriteName(other.node()), c.shown) << c.stored;
    EXPECT_EQ(SpriteName(*other.node().child(0)), c.shown) << c.stored;
    EXPECT_EQ(Progress(&prefs).equipped_car(), c.stored) << "the stored choice is left as it is";
    EXPECT_EQ(Progress(&prefs).owned_cars(), "0default|3taxi");
    // A notice is expected exactly when the shown car differs from the stored one, so "3taxi" must
    // raise none.
    EXPECT_EQ(notices.notices().empty(), std::string(c.shown) == c.stored) << c.stored;
  }
}

TEST_F(PlayerScene, FirstFrameStopsTheEffectsAndShowsTheCamera) {
  // Both effects are started by hand; otherwise finding them stopped would prove nothing.
  smoke->Play();
  wind->Play();
  Frame();
  EXPECT_FALSE(smoke->IsPlaying());
  EXPECT_FALSE(wind->IsPlaying());
  EXPECT_TRUE(camera->active_self());
}

// The point is in reach and the finger is down, so the run not having started is what keeps the
// car from drifting. The countdown still runs: 10 frames of 0.02 s give 0.2.
TEST_F(PlayerScene, IdleCarStandsStillButCountsDown) {
  AddDriftPiece({1, 0, 0});
  Hold();
  Frames(10);
  EXPECT_EQ(car_node->position(), Vec3(0, 0, 0));
  EXPECT_EQ(car->select_point(), nullptr);
  EXPECT_TRUE(car->circle_points().empty());
  EXPECT_NEAR(car->time_cd(), 0.2f, 1e-5);
}

TEST_F(PlayerScene, LateStepKeepsTheShadowBelowTheCar) {
  car_node->set_position({3, 4, 0});
  Frame();
  EXPECT_NEAR(car_node->child(0)->position().x, 2.95f, 1e-6);
  EXPECT_NEAR(car_node->child(0)->position().y, 3.95f, 1e-6);
}

// --- Starting the run -------------------------------------------------------------------------

TEST_F(PlayerScene, StartingTheRunTwiceAddsOneShape) {
  Frame();
  car->set_isActive(true);
  car->set_isActive(true);
  // Counts the colliders one by one, because GetComponent would return a single one even if the
  // second start had added another.
  int shapes = 0;
  for (const auto& component : car_node->components())
    if (dynamic_cast<platform::PolygonCollider*>(component.get())) ++shapes;
  EXPECT_EQ(shapes, 1);
  const auto* shape = car_node->GetComponent<platform::PolygonCollider>();
  EXPECT_EQ(shape->points().size(), 4u);
  // Points 0 and 2 are opposite corners, so their x difference is the full width.
  EXPECT_NEAR(shape->points()[2].x - shape->points()[0].x, 0.4f, 1e-5) << "the default car's width";
  EXPECT_TRUE(smoke->IsPlaying());
  Frame();
  EXPECT_EQ(CameraState(), "zoom_in");
}

TEST_F(PlayerScene, SoloRunRemovesTheLines) {
  Frame();
  car->set_isActive(true);
  Frame();
  EXPECT_EQ(environment->line_transfrom.get(), nullptr);
  EXPECT_TRUE(environment->stacks_transform->active_self());
}

// The mode is set before the run starts. A race keeps the lines and hides the stack labels, the
// reverse of a solo run.
TEST_F(PlayerScene, RaceRunHidesTheLabelsAndKeepsTheLines) {
  Frame();
  path->set_isCoop(true);
  car->set_isActive(true);
  Frame();
  EXPECT_NE(environment->line_transfrom.get(), nullptr);
  EXPECT_FALSE(environment->stacks_transform->active_self());
}

TEST_F(PlayerScene, StoppingTheRunLeavesTheCarWhereItIs) {
  Frame();
  car->set_isActive(true);
  Frames(10);
  car->set_isActive(false);
  const Vec3 stopped = car_node->position();
  Frames(10);
  EXPECT_EQ(car_node->position(), stopped);
  // Proves the car had been driving, since a car that had not moved would pass the check above as
  // well.
  EXPECT_GT(stopped.y, 0);
}

// --- Choosing the drift point ----------------------------------------------------------------

TEST_F(PlayerScene, PointExactlyAtTheReachIsNotChosen) {
  // The player's reach is 1.9 and exclusive, so 1.89 qualifies and 1.9 does not. The car stands
  // still to keep both distances exact.
  const DriftPiece far = AddDriftPiece({1.9f, 0, 0});
  const DriftPiece near = AddDriftPiece({0, -1.89f, 0});
  Frame();
  StartStill();
  Frame();
  EXPECT_EQ(car->select_point(), near.point);
  scene().Destroy(near.point);
  Frames(2);
  // Guards the last check: the remaining point must still be exactly at the limit, not further
  // away, for its refusal to mean anything.
  ASSERT_EQ(Vec3::Distance(far.point->position(), car_node->position()), 1.9f);
  EXPECT_EQ(car->select_point(), nullptr);
}

TEST_F(PlayerScene, DriftKeepsItsPointWhileANearerOneComes) {
  const DriftPiece first = AddDriftPiece({1, 0, 0});
  Frame();
  StartStill();
  Hold();
  Frame();
  ASSERT_FALSE(car->circle_points().empty());
  // Only 0.5 away against about 1 for the first point, so choosing by distance on each frame would
  // switch circles in mid-drift.
  AddDriftPiece(car_node->position() + Vec3(0.5f, 0, 0));
  Frames(3);
  EXPECT_EQ(car->select_point(), first.point);
}

// --- The drift circle ------------------------------------------------------------------------

TEST_F(PlayerScene, CircleSizeFollowsTheRadiusCappedAtTheLineLength) {
  struct Case {
    float distance;
    float radius;
    std::size_t points;
  };
  // A distance of 1.8 is within the reach of 1.9, but the radius stops at 1.7, so the count equals
  // that of the first case.
  for (const Case c : {Case{1.7f, 1.7f, 53}, Case{1.0f, 1.0f, 31}, Case{1.8f, 1.7f, 53}}) {
    const DriftPiece piece = AddDriftPiece({c.distance, 0, 0});
    StartStill();
    // The previous case's drift has moved and turned the car, so both are reset to make the listed
    // distance true again.
    car_node->set_position({0, 0, 0});
    car_node->set_rotation(Quat::Identity());
    Hold();
    Frame();
    EXPECT_EQ(car->circle_points().size(), c.points) << c.distance;
    EXPECT_FLOAT_EQ(car->distance_to_point(), c.radius) << c.distance;
    for (const Vec3& p : car->circle_points())
      EXPECT_NEAR(Vec3::Distance(p, piece.point->position()), c.radius, 1e-5);
    // The drift is ended before its point is destroyed, so the next case starts without a circle
    // in progress.
    Lift();
    Frame();
    scene().Destroy(piece.point);
  }
}

// A right-hand point uses the same circle in the opposite order. To join at the same spot, index i
// becomes size - 1 - i: with 31 points, 10 becomes 20.
TEST_F(PlayerScene, RightHandPointGoesRoundTheReversedCircleFromTheSameSpot) {
  const DriftPiece piece = AddDriftPiece({1.0f, 0, 0});
  Frame();
  StartStill();
  Hold();
  Frame();
  const std::vector<Vec3> left = car->circle_points();
  const int left_index = car->point_index_circle();
  Lift();
  // These 0.6 seconds outlast the countdown, so the next press can drift at once. No marker was
  // passed, which leaves the same point open to another drift.
  Frames(30);

  piece.point->GetComponent<Project::Game::Point>()->set_is_right(true);
  car_node->set_position({0, 0, 0});
  car_node->set_rotation(Quat::Identity());
  Hold();
  Frame();
  std::vector<Vec3> right = car->circle_points();
  ASSERT_EQ(right.size(), left.size());
  std::reverse(right.begin(), right.end());
  EXPECT_EQ(right, left);
  EXPECT_EQ(car->point_index_circle(), static_cast<int>(left.size()) - 1 - left_index);
  EXPECT_EQ(car->circle_points()[static_cast<std::size_t>(car->point_index_circle())],
            left[static_cast<std::size_t>(left_index)]);
}

// At radius 0.02 the circle has 2 * pi * 0.02 / 0.2 = 0.6 steps, rounded down to none. Selection
// and guide line still work, but without points no smoke or sound may start.
TEST_F(PlayerScene, PointTheCarIsAlmostOnStartsNoDrift) {
  AddDriftPiece({0.02f, 0, 0});
  Frame();
  StartStill();
  Hold();
  Frames(5);
  EXPECT_TRUE(car->circle_points().empty());
  EXPECT_EQ(CountNodes("wheel_smoke"), 0);
  EXPECT_EQ(drift_audio->volume(), 0);
  EXPECT_TRUE(car->line_img->active_self()) << "the guide line still shows the point";
}

// --- Holding, releasing, the countdown ----------------------------------------------------------

TEST_F(PlayerScene, HoldingBeforeAnyPointIsNearDoesNothingUntilOneIs) {
  Frame();
  StartStill();
  Hold();
  Frames(10);
  EXPECT_FALSE(car->line_img->active_self());
  EXPECT_EQ(CountNodes("wheel_smoke"), 0);
  // The finger has stayed down since before the point existed, so the drift has to start from a
  // held press and not just from a new one.
  AddDriftPiece({1.2f, 0, 0});
  Frame();
  EXPECT_FALSE(car->circle_points().empty());
  EXPECT_EQ(CountNodes("wheel_smoke"), 1);
  EXPECT_EQ(drift_audio->volume(), 0) << "a car standing still drifts in silence";
}

TEST_F(PlayerScene, HoldingAgainWithinTheCountdownShowsTheLineButWaits) {
  const DriftPiece piece = AddDriftPiece({1.0f, 0, 0});
  Frame();
  StartStill();
  Hold();
  Frame();
  ASSERT_FALSE(car->circle_points().empty());
  Lift();
  Frame();
  ASSERT_TRUE(car->circle_points().empty());
  Hold();
  int waited = 0;
  for (; waited < 40; ++waited) {
    // Read before the frame, since this is the value from which that frame's readiness is judged.
    const float counted = car->time_cd();
    Frame();
    EXPECT_TRUE(car->line_img->active_self());
    if (counted >= 0.5f) break;
    EXPECT_TRUE(car->circle_points().empty()) << "after " << counted << " s";
    EXPECT_EQ(car->select_point(), piece.point);
  }
  EXPECT_FALSE(car->circle_points().empty());
  // The release frame leaves 0.02 on the countdown, so it reads 0.02 * (waited + 1) and reaches
  // 0.5 at 24. The tolerance of one frame allows for float rounding.
  EXPECT_NEAR(waited, 24, 1);
}

TEST_F(PlayerScene, ReleaseWithoutAPointHidesTheLinesAndRestartsTheCountdown) {
  Frame();
  StartStill();
  Frames(30);
  // Both lines are switched on by hand, because without a point in reach the car would not show
  // them and hiding them could not be seen.
  car->line_img->SetActive(true);
  car->line_sd_img->SetActive(true);
  Hold();
  Frame();
  Lift();
  Frame();
  EXPECT_FALSE(car->line_img->active_self());
  EXPECT_FALSE(car->line_sd_img->active_self());
  EXPECT_TRUE(car->circle_points().empty());
  // The 30 frames before the press had already counted past 0.5, so a value of one frame shows a
  // restart.
  EXPECT_NEAR(car->time_cd(), kFrame, 1e-6) << "counted again from the release";
}

// --- Drifting --------------------------------------------------------------------------------

class Drifting : public PlayerScene {
 protected:
  // The car cruises up to speed heading +y, then a left-hand point appears 1 unit to its
  // left and the finger goes down.
  void SetUp() override {
    // The 60 frames are 1.2 seconds of straight driving. The point is then placed relative to the
    // car, so the radius is 1 wherever it has got to, and its marker turns the road to 90 degrees.
    Frame();
    car->set_isActive(true);
    Frames(60);
    piece = AddDriftPiece(car_node->position() + Vec3(-1, 0, 0), false, 1, 90);
    Hold();
    Frame();
    ASSERT_FALSE(car->circle_points().empty());
  }
  float DistanceToPoint() const { return Vec3::Distance(car_node->position(), piece.point->position()); }
  DriftPiece piece;
};

TEST_F(Drifting, CarSwingsRoundThePointAndSlows) {
  const float start_speed = car->current_speed();
  const int start_index = car->point_index_circle();
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_NEAR(DistanceToPoint(), 1.0f, 0.1f) << "frame " << i;  // it cuts across between circle points
  }
  // A drift costs 0.2 units of speed per second: 60 frames of 0.02 s take off 0.24.
  EXPECT_NEAR(car->current_speed(), start_speed - 60 * 0.2f * kFrame, 1e-4);
  EXPECT_NE(car->point_index_circle(), start_index);
  // The heading has turned towards the point: the car drifts sideways round it.
  const Vec3 to_point = (piece.point->position() - car_node->position()).Normalized();
  EXPECT_GT(Vec3::Dot(car_node->up(), to_point), 0.3f) << "it started at right angles to it";
  // The sound follows the share of full speed, with 0.5 as the loudest drift, so it fades as the
  // car slows.
  EXPECT_NEAR(drift_audio->volume(), car->current_speed() / car->speed() * 0.5f, 1e-6);
}

TEST_F(Drifting, LongHoldStopsTheCarButNeverRunsItBackwards) {
  // 15 s of drift would take 2.5 units per second down to -0.5.
  for (int i = 0; i < 750; ++i) {
    Frame();
    ASSERT_GE(car->current_speed(), 0) << "frame " << i;
  }
  // Exactly 0 is required, not merely close to it, because any speed left would keep the car
  // creeping round.
  EXPECT_EQ(car->current_speed(), 0);
  const Vec3 standing = car_node->position();
  Frames(10);
  EXPECT_EQ(car_node->position(), standing);
  EXPECT_EQ(drift_audio->volume(), 0);
}

TEST_F(Drifting, GuideLineReachesFromTheCarToThePoint) {
  // The line is drawn from where the car stands before this frame's move.
  const Vec3 at = car_node->position();
  Frame();
  Node& line = *car->line_img;
  EXPECT_TRUE(line.active_self());
  // The line's length is 40 per unit of distance, so a point 1 unit away gives a scale of about
  // 40.
  EXPECT_FLOAT_EQ(line.local_scale().y, 40 * Vec3::Distance(at, piece.point->position()));
  const Vec3 along = line.rotation().Rotate({0, 1, 0});
  EXPECT_NEAR(Vec3::Dot(along, (piece.point->position() - line.position()).Normalized()), 1.0f, 1e-3);
  EXPECT_EQ(line.position(), at);
  EXPECT_NEAR(car->line_sd_img->position().x, at.x - 0.05f, 1e-5);
  EXPECT_NEAR(car->line_sd_img->position().y, at.y - 0.05f, 1e-5);
  EXPECT_TRUE(piece.point->GetComponent<platform::Animator>()->GetBool("is_select"));
}

TEST_F(Drifting, SmokeFollowsTheCarAndLingersAfterTheRelease) {
  Frames(5);
  ASSERT_EQ(CountNodes("wheel_smoke"), 1);
  Node* copy = nullptr;
  for (Node* root : scene().roots())
    if (root->name() == "wheel_smoke") copy = root;
  EXPECT_EQ(copy->position(), car_node->position());
  Lift();
  Frame();
  EXPECT_FALSE(copy->child(0)->GetComponent<platform::ParticleEffect>()->IsPlaying());
  EXPECT_FALSE(piece.point->GetComponent<platform::Animator>()->GetBool("is_select"));
  // The reference becomes empty when the node goes, so it can be tested after the copy is
  // destroyed. By then 1 + 145 frames make 2.92 seconds, and ten more pass the limit of 3.
  const platform::Ref<Node> smoke_copy = copy;
  Frames(145);
  EXPECT_TRUE(smoke_copy);
  Frames(10);
  EXPECT_FALSE(smoke_copy) << "gone 3 seconds after the release";
}

TEST_F(Drifting, DriftSoundFadesFiveUnitsASecondAfterTheRelease) {
  Frames(5);
  float volume = drift_audio->volume();
  // Each frame takes off 5 * 0.02 = 0.1, so more than 0.4 is needed for three full steps before
  // the fade reaches its floor of 0.
  ASSERT_GT(volume, 0.4f);
  Lift();
  for (int i = 0; i < 3; ++i) {
    Frame();
    volume -= 5 * kFrame;
    EXPECT_NEAR(drift_audio->volume(), volume, 1e-5);
  }
  Frames(5);
  EXPECT_EQ(drift_audio->volume(), 0);
}

TEST_F(Drifting, SpeedOfZeroDriftsInSilence) {
  Lift();
  // Lets both the countdown and the fading sound of the first drift run out, so the volume read
  // later belongs to the new drift.
  Frames(30);
  // The volume is a share of speed(), which is now 0, while the car itself is still rolling. That
  // division must end in silence and not in an infinite volume.
  car->SetSpeed(0);
  scene().Destroy(piece.point);
  piece = AddDriftPiece(car_node->position() + Vec3(-1, 0, 0));
  Hold();
  Frames(2);
  ASSERT_FALSE(car->circle_points().empty());
  EXPECT_GT(car->current_speed(), 0);
  EXPECT_EQ(drift_audio->volume(), 0);
}

// --- Straightening after a release -------------------------------------------------------------

TEST_F(Drifting, WithoutItsMarkerPassedTheCarKeepsItsHeading) {
  // An earlier marker switched the straightening on; the next drift starts without it.
  const DriftPiece earlier = AddDriftPiece({50, 50, 0}, false, 5, 30);
  // The earlier marker lies far out of reach and is handed over by PassMarker, so straightening is
  // switched on without the car choosing that point.
  Frame();
  PassMarker(earlier);
  Lift();
  Frames(30);
  scene().Destroy(piece.point);
  Frame();
  // A fresh point 1 unit to the car's left, whatever its heading is now. Its marker is
  // deliberately not passed.
  AddDriftPiece(car_node->position() - car_node->right(), false, 6);
  Hold();
  Frames(20);
  ASSERT_FALSE(car->circle_points().empty());
  Lift();
  Frame();
  // Releasing this drift has to clear the flag that the earlier marker left on; otherwise the car
  // would turn towards an old heading.
  EXPECT_FALSE(car->enable_auto_rot());
  const Quat heading = car_node->rotation();
  Frames(60);
  EXPECT_NEAR(Quat::Angle(car_node->rotation(), heading), 0, 1e-3);
}

TEST_F(Drifting, AfterItsMarkerTheCarStraightensOntoTheNewHeading) {
  Frames(20);
  // The marker is passed while the finger is still down, which records the new heading; the
  // release then starts the turn towards it.
  PassMarker(piece);
  EXPECT_EQ(car->current_score(), 1);
  Lift();
  Frame();
  EXPECT_TRUE(car->enable_auto_rot());
  Frames(100);
  EXPECT_NEAR(car_node->rotation().EulerZ(), 90, 0.01f);
  const Vec3 before = car_node->position();
  Frame();
  EXPECT_LT(car_node->position().x, before.x) << "heading 90 degrees drives towards -x";
}

// Hooking the point just rounded again swings the car back round into the road's edge: once its
// marker is passed and the finger lets go, that point is never chosen again, though it is near.
TEST_F(Drifting, ThePointJustRoundedIsNeverHookedAgain) {
  Frames(20);
  PassMarker(piece);
  car->SetSpeed(0);  // it stays near the point
  Lift();
  Frames(30);  // the countdown has run out
  // Makes the refusal meaningful: the point is still in reach, so distance cannot be the reason it
  // is not chosen.
  ASSERT_LT(DistanceToPoint(), PlayerBehaviour::kSelectDistance);
  Hold();
  Frames(5);
  EXPECT_EQ(car->select_point(), nullptr);
  EXPECT_TRUE(car->circle_points().empty());
  // A drift let go before its marker keeps its point: the turn is not done.
  const DriftPiece next = AddDriftPiece(car_node->position() + Vec3(1, 0, 0), true, 2);
  // The finger is still down, so the new point is taken without another press.
  Frames(2);
  ASSERT_EQ(car->select_point(), next.point);
  Lift();
  Frames(30);
  Hold();
  Frame();
  EXPECT_EQ(car->select_point(), next.point);
}

TEST_F(Drifting, CurveValuesThatAreNotNumbersAddNoLean) {
  // Its single key makes the curve infinite. Adding that to the rotation would spoil the heading
  // for good, so the lean has to be dropped and the car must still settle at 90.
  car->rot_anim = platform::Curve({{0, std::numeric_limits<float>::infinity(), 0, 0}});
  Frames(20);
  PassMarker(piece);
  Lift();
  Frames(100);
  EXPECT_NEAR(car_node->rotation().EulerZ(), 90, 0.01f);
}

TEST_F(Drifting, StraighteningLeansTowardsThePointsSide) {
  // A constant lean of 1 adds 7 degrees per unit of speed towards the left-hand point's side.
  car->rot_anim = platform::Curve::Linear(0, 1, 1, 1);
  Frames(20);
  PassMarker(piece);
  Lift();
  Frames(30);
  // The lean is 7 degrees times speed times the curve's value of 1: at a speed of 2 the car would
  // point to 90 + 14 = 104 degrees. The current speed is used because it changes during the run.
  EXPECT_NEAR(car_node->rotation().EulerZ(), 90 + 7 * car->current_speed(), 0.5f);
}
