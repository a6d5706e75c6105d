/*
 * Checks what the car does on touching score markers, order switches, boost gates, the finish
 * line, gems and track edges. Most tests call the car's contact handlers directly with a made-up
 * contact, so no physics step is needed; the last one drives into an edge through the physics
 * world. Effects are read from the car and from the scene's shared helpers for events, results,
 * environment, sound and vibration. Some effects show at once and others, such as removed
 * colliders and camera states, are read after a frame.
 */
#include <gtest/gtest.h>

#include "game/cars/player_behaviour.h"
#include "platform/physics/rigid_body.h"
#include "support/game/player_scene.h"

using namespace test_support;
using Project::Game::PlayerBehaviour;

namespace {

// The car in a drift the player holds, standing still at a set distance from its point so that
// each marker pass is measured exactly.
class MarkerPasses : public PlayerScene {
 protected:
  // The car has to be holding for a frame before it chooses the point and draws its circle. A
  // failed assert here keeps the test body from running, so no pass is measured without a chosen
  // point.
  void SetUp() override {
    point = AddDriftPiece({0, 0, 0}).point;
    StartStill();
    car_node->set_position({1.2f, 0, 0});
    Hold();
    Frame();
    ASSERT_EQ(car->select_point(), point.get());
    ASSERT_FALSE(car->circle_points().empty());
  }
  // A drift piece far away, linked to its label by a frame.
  DriftPiece FarPiece(int drift_number, float multi_angle = 0) {
    const DriftPiece piece = AddDriftPiece({50, 50, 0}, false, drift_number, multi_angle);
    Frame();
    return piece;
  }
  // Passes a fresh marker with the car `distance` from the point.
  void PassAt(float distance) {
    // A fresh number gives every pass its own marker, because passing the same marker again
    // straight away counts for nothing. The number is also the marker's score, so after n of these
    // passes the score reads n.
    const DriftPiece piece = FarPiece(++number);
    car_node->set_position({distance, 0, 0});
    // The reference turns empty when a test destroys the point, and then there is no distance to
    // check. When the check does fail, it leaves only this helper, before the marker is passed.
    if (point) {
      ASSERT_EQ(Vec3::Distance(car_node->position(), point->position()), distance);
    }
    PassMarker(piece);
  }
  platform::Ref<Node> point;
  int number = 0;
};

}  // namespace

// --- Score markers and perfect passes --------------------------------------------------------------

TEST_F(MarkerPasses, PerfectOnlyStrictlyWithinTheMarginOfTheIdealDistance) {
  struct Case {
    float distance;
    bool perfect;
  };
  // The distances lie on both sides of 1.2. Those 0.1 away (1.1 and 1.3) still count as perfect,
  // while those 0.12 away (1.08 and 1.32) do not, so the bound lies between the two offsets and is
  // the same on both sides.
  for (const Case c : {Case{1.2f, true}, Case{1.08f, false}, Case{1.32f, false}, Case{1.1f, true},
                       Case{1.3f, true}, Case{1.0f, false}}) {
    PassAt(1.0f);  // a pass that is not perfect starts every case afresh
    // Cleared after the resetting pass, so the list holds only what the measured pass reports.
    events->perfect_counts.clear();
    PassAt(c.distance);
    EXPECT_EQ(car->perfect_stack(), c.perfect ? 1 : 0) << c.distance;
    EXPECT_EQ(events->perfect_counts, c.perfect ? std::vector<int>{1} : std::vector<int>{}) << c.distance;
  }
}

TEST_F(MarkerPasses, DrivingByAtTheRightDistanceWithoutHoldingIsNoPerfectPass) {
  // The distance stays at the perfect 1.2 below, so the empty circle is the one thing that differs
  // from a perfect pass.
  Lift();
  Frame();
  ASSERT_TRUE(car->circle_points().empty());
  PassAt(1.2f);
  EXPECT_EQ(car->current_score(), 1) << "the marker still counts";
  EXPECT_EQ(car->perfect_stack(), 0);
  EXPECT_TRUE(events->perfect_counts.empty());
}

TEST_F(MarkerPasses, MarkerScoresItsNumberAndTurnsTheTargetHeading) {
  const DriftPiece piece = FarPiece(7, -45);
  PassMarker(piece);
  EXPECT_EQ(car->current_score(), 7);
  EXPECT_FLOAT_EQ(car->current_rot_angle(), -45);
  EXPECT_TRUE(car->enable_auto_rot());
}

TEST_F(MarkerPasses, SameMarkerCountsOnceUntilAnotherIsPassed) {
  const DriftPiece first = FarPiece(1, 30);
  const DriftPiece second = FarPiece(2, 10);
  PassMarker(first);
  // The repeated pass adds no second 30 degrees. With another marker in between, the first one
  // counts again: 30 + 10 + 30 = 70. The score is replaced rather than summed, so it ends as the
  // first marker's 1.
  PassMarker(first);
  EXPECT_FLOAT_EQ(car->current_rot_angle(), 30);
  PassMarker(second);
  PassMarker(first);
  EXPECT_FLOAT_EQ(car->current_rot_angle(), 70);
  EXPECT_EQ(car->current_score(), 1);
}

TEST_F(MarkerPasses, MarkerTextThatIsNoNumberStopsBeforeTheScore) {
  PassAt(1.2f);
  const DriftPiece odd = FarPiece(0, 20);
  // The heading is turned before the text is read as a number, so the 20 degrees arrive although
  // the score keeps the 1 of the pass before.
  odd.stack->text()->text = "x1";
  // At the perfect distance a counted pass would raise the streak to 2 and a broken one would drop
  // it to 0, so the 1 expected below rules out both.
  car_node->set_position({1.2f, 0, 0});
  PassMarker(odd);
  EXPECT_EQ(car->current_score(), 1);
  EXPECT_FLOAT_EQ(car->current_rot_angle(), 20);
  EXPECT_EQ(car->perfect_stack(), 1) << "the streak is neither counted nor broken";
}

TEST_F(MarkerPasses, ThirdPerfectInARowTakesTheColourAndShowsTheTrail) {
  PassAt(1.2f);
  PassAt(1.2f);
  EXPECT_FALSE(trail->node().active_self());
  PassAt(1.2f);
  EXPECT_EQ(events->perfect_counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(environment->new_saturation(), 0);
  EXPECT_TRUE(trail->node().active_self());
  // The trail runs from the environment's current colour to white and fades from opaque to clear
  // along its length.
  const platform::Gradient& gradient = trail->gradient();
  ASSERT_EQ(gradient.color_keys().size(), 2u);
  EXPECT_EQ(gradient.color_keys()[0].color, environment->current_color());
  EXPECT_EQ(gradient.color_keys()[1].color, platform::Color::White());
  EXPECT_EQ(gradient.color_keys()[1].time, 1);
  ASSERT_EQ(gradient.alpha_keys().size(), 2u);
  EXPECT_EQ(gradient.alpha_keys()[0].alpha, 1);
  EXPECT_EQ(gradient.alpha_keys()[1].alpha, 0);
  EXPECT_EQ(gradient.alpha_keys()[1].time, 1);

  // A fourth pass goes on counting and leaves the effects of the third in place.
  PassAt(1.2f);
  EXPECT_EQ(events->perfect_counts.back(), 4);
  EXPECT_EQ(environment->new_saturation(), 0);
  EXPECT_TRUE(trail->node().active_self());
}

TEST_F(MarkerPasses, PassWithoutAChosenPointBreaksTheStreak) {
  PassAt(1.2f);
  PassAt(1.2f);
  PassAt(1.2f);
  // Without its node the point can no longer be the chosen one, and the far marker pieces do not
  // take its place.
  scene().Destroy(point.get());
  Frames(2);
  ASSERT_EQ(car->select_point(), nullptr);
  // The car is again at 1.2 on the x axis, so the missing point alone ends the streak. The reset
  // is not reported as a count: the list still ends at 3.
  PassAt(1.2f);
  EXPECT_EQ(car->perfect_stack(), 0);
  EXPECT_EQ(environment->new_saturation(), 1);
  EXPECT_FALSE(trail->node().active_self());
  EXPECT_EQ(events->perfect_counts, (std::vector<int>{1, 2, 3}));
}

// --- Drawing-order switches --------------------------------------------------------------------

TEST_F(PlayerScene, OrderSwitchFiresOnceAndRaisesItsSprites) {
  Node& order = AddTagged("IsOrder", {0, 0, 0});
  Node& upper = scene().CreateNode("upper", &order);
  auto& upper_sprite = upper.AddComponent<platform::SpriteRenderer>();
  auto& lower_sprite = scene().CreateNode("lower", &upper).AddComponent<platform::SpriteRenderer>();
  auto* shape = order.GetComponent<platform::Collider>();
  car->OnTriggerEnter(ContactWith(order, *shape));
  // The sprite nearer the switch gets the higher order: 2 for its child and 1 for the child below
  // that.
  EXPECT_EQ(upper_sprite.sorting_order, 2);
  EXPECT_EQ(lower_sprite.sorting_order, 1);
  EXPECT_EQ(events->order_switches, std::vector<Node*>{&order});
  // The collider is gone after the frame, which keeps the switch from being touched a second time.
  Frame();
  EXPECT_EQ(order.GetComponent<platform::Collider>(), nullptr);
}

// --- Boost sections ----------------------------------------------------------------------------

class BoostSection : public PlayerScene {
 protected:
  void SetUp() override {
    Frame();
    Node& section = scene().CreateNode("section");
    entry = &AddTagged("LevelUp", {0, 1, 0});
    entry->SetParent(&section);
    aim = &scene().CreateNode("aim", &section);
    aim->set_position({3, 4, 0});
    exit = &AddTagged("LevelUp", {0, 5, 0});
  }
  void Pass(Node& gate) { car->OnTriggerEnter(ContactWith(gate, *gate.GetComponent<platform::Collider>())); }
  Node* entry = nullptr;
  Node* aim = nullptr;
  Node* exit = nullptr;
};

TEST_F(BoostSection, SpeedRisesInsideAndKeepsHalfAUnitAfterwardsUpToSeven) {
  struct Case {
    float before, inside, after;
  };
  // Entering adds 5.5 and leaving takes back 5, so 2.5 goes to 8 and then to 3. From 7 the car
  // reaches 12.5 and would leave at 7.5, but the cap brings it to 7.
  for (const Case c : {Case{2.5f, 8.0f, 3.0f}, Case{7.0f, 12.5f, 7.0f}, Case{0.0f, 5.5f, 0.5f}}) {
    car->SetSpeed(c.before);
    Pass(AddTagged("LevelUp", {0, 1, 0}));
    EXPECT_FLOAT_EQ(car->speed(), c.inside) << c.before;
    EXPECT_TRUE(car->is_levelup());
    Pass(AddTagged("LevelUp", {0, 5, 0}));
    EXPECT_FLOAT_EQ(car->speed(), c.after) << c.before;
    EXPECT_FALSE(car->is_levelup());
  }
}

TEST_F(BoostSection, EntryStartsTheWindZoomsOutAndNarrowsTheTrack) {
  const float track_bound = path->max_size_track();
  Pass(*entry);
  EXPECT_TRUE(wind->IsPlaying());
  EXPECT_FLOAT_EQ(path->max_size_track(), track_bound - 0.3f);
  EXPECT_TRUE(environment->change_color());
  // The wind, the track bound and the colour change are read straight after the contact, whereas
  // the camera's state and the removal of the gate's collider need a frame to show.
  Frame();
  EXPECT_EQ(CameraState(), "zoom_out");
  EXPECT_EQ(entry->GetComponent<platform::Collider>(), nullptr);

  Pass(*exit);
  EXPECT_FALSE(wind->IsPlaying());
  Frame();
  EXPECT_EQ(CameraState(), "zoom_in");
}

TEST_F(BoostSection, InsideTheCarSteersTowardsTheSectionsAim) {
  Frames(30);
  car->set_isActive(true);
  const DriftPiece piece = AddDriftPiece({50, 50, 0}, false, 1, 30);
  Frame();
  PassMarker(piece);
  Frames(100);  // the straightening onto 30 degrees has run its course
  // Placed relative to the car, which has been driving all this time. The direction (5, 20) is
  // about 14 degrees off straight up, well away from the 30 degrees set by the marker, so keeping
  // the old heading would fail the check.
  aim->set_position(car_node->position() + Vec3(5, 20, 0));
  Pass(*entry);
  Frames(20);
  const Vec3 to_aim = (aim->position() - car_node->position()).Normalized();
  // Both vectors have length one, so a dot product of 1 means the car's nose points at the aim.
  EXPECT_NEAR(Vec3::Dot(car_node->up(), to_aim), 1.0f, 1e-4);
  // The wind turns about the car's forward axis by the heading the markers set.
  EXPECT_NEAR(platform::Quat::Angle(wind->node().rotation(), platform::Quat::FromZ(30)), 0, 0.05f);
}

// --- The finish line, gems and the crash ---------------------------------------------------------

TEST_F(PlayerScene, FinishLineStopsTheCarAndHandsOverThePlaces) {
  Frame();
  car->set_isActive(true);
  Frames(5);
  Node& line = AddTagged("Complete", car_node->position());
  car->OnTriggerEnter(ContactWith(line, *line.GetComponent<platform::Collider>()));
  // No frame has passed since the first touch, so this is the same line touched twice. It must not
  // hand over a second finish.
  car->OnTriggerEnter(ContactWith(line, *line.GetComponent<platform::Collider>()));
  EXPECT_FALSE(car->isActive());
  EXPECT_EQ(results->finishes.size(), 1u);
  Frame();
  EXPECT_EQ(car_node->GetComponent<platform::Collider>(), nullptr);

  Node& edge = AddTagged("Finish", car_node->position(), false);
  // The car has lost its collider by now, so the handler is called by hand to show that the car
  // itself ignores an edge after finishing.
  car->OnCollisionEnter(ContactWith(edge, *edge.GetComponent<platform::Collider>()));
  Frame();
  EXPECT_EQ(PlayerBehaviour::instance(), car) << "no crash after the finish";
  EXPECT_EQ(CountNodes("burn"), 0);
}

TEST_F(PlayerScene, GemAddsOneAndItsSoundIsGoneAfterASecond) {
  Frame();
  Node& gem = AddTagged("Gem", {0, 1, 0});
  auto& gem_animator = gem.AddComponent<platform::Animator>();
  gem_animator.controller = SignalController();
  // The reference reads as empty once the node is destroyed, so the gem's end can be checked
  // without touching a dead node.
  const platform::Ref<Node> gem_ref = &gem;
  car->OnTriggerEnter(ContactWith(gem, *gem.GetComponent<platform::Collider>()));
  EXPECT_EQ(events->gems, 1);
  ASSERT_EQ(CountNodes("gem_sound"), 1);
  Node* sound = scene().Find("gem_sound");
  const auto* source = sound->GetComponent<platform::AudioSource>();
  EXPECT_EQ(source->clip, gem_clip);
  EXPECT_EQ(source->output, audio.mixer().Master());
  const platform::Ref<Node> sound_ref = sound;
  Frame();
  EXPECT_EQ(gem.GetComponent<platform::Collider>(), nullptr);
  EXPECT_EQ(gem_animator.current_state(), "is_trigger");
  // With the frame above this makes 45, and both gem and sound are still there. Ten more make 55,
  // and both are gone.
  Frames(44);
  EXPECT_TRUE(sound_ref);
  EXPECT_TRUE(gem_ref);
  Frames(10);
  EXPECT_FALSE(sound_ref);
  EXPECT_FALSE(gem_ref);
}

class Crash : public PlayerScene {
 protected:
  // Drives for a while, then holds beside a piece one unit to the left so that the wheel smoke is
  // out when the crash comes. The piece's marker sets the score to 3, which is the score the
  // game-over panel is expected to get.
  void SetUp() override {
    Frame();
    path->set_isActive(true);
    car->set_isActive(true);
    Frames(40);
    piece = AddDriftPiece(car_node->position() + Vec3(-1, 0, 0), false, 3);
    Hold();
    Frame();
    ASSERT_EQ(CountNodes("wheel_smoke"), 1);
    PassMarker(piece);
    edge = &AddTagged("Finish", car_node->position(), false);
    crashed_at = car_node->position();
  }
  void HitEdge() { car->OnCollisionEnter(ContactWith(*edge, *edge->GetComponent<platform::Collider>())); }
  DriftPiece piece;
  Node* edge = nullptr;
  Vec3 crashed_at;
};

class CrashWithVibration : public Crash, public ::testing::WithParamInterface<bool> {};

TEST_P(CrashWithVibration, EndsTheRunWhetherOrNotTheDeviceMayVibrate) {
  // The parameter is the off switch: true must give no vibration and false exactly one.
  car->disable_haptic = GetParam();
  // Trail and saturation are put as a perfect streak leaves them, so the crash has something to
  // undo.
  trail->node().SetActive(true);
  environment->set_new_saturation(0);
  const platform::Ref<PlayerBehaviour> crashed = car;
  HitEdge();
  EXPECT_FALSE(car->isActive());
  EXPECT_FALSE(path->isActive());
  EXPECT_EQ(events->over_panel_scores, std::vector<int>{3});
  EXPECT_TRUE(results->completed_shares.empty());
  EXPECT_EQ(vibration.count(), GetParam() ? 0 : 1);
  EXPECT_EQ(environment->new_saturation(), 1);
  EXPECT_FALSE(trail->node().active_self());
  Node* burn = scene().Find("burn");
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->position(), crashed_at);
  Node* hit = scene().Find("audio_hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetComponent<platform::AudioSource>()->clip, hit_clip);
  EXPECT_FALSE(scene().Find("wheel_smoke")->child(0)->GetComponent<platform::ParticleEffect>()->IsPlaying());

  // The crash handler has returned with the car still readable; the car's component is gone once
  // this frame has run.
  Frame();
  EXPECT_FALSE(crashed);
  EXPECT_EQ(PlayerBehaviour::instance(), nullptr);
  EXPECT_EQ(CameraState(), "zoom_out");
  EXPECT_EQ(CountNodes("wheel_smoke"), 1) << "the smoke copy stays";
  Frames(100);
  EXPECT_EQ(CountNodes("audio_hit"), 1) << "the crash sound is never removed";
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, CrashWithVibration, ::testing::Bool());

TEST_F(Crash, LaterContactsInTheSameFrameChangeNothing) {
  // Added and linked to its label before the crash, because no frame may run between the crash and
  // the later contacts. Had its marker counted, the score would read 4 instead of 3.
  const DriftPiece late = AddDriftPiece(car_node->position() + Vec3(0, 9, 0), false, 4);
  Frame();
  Node& other_edge = AddTagged("Finish", car_node->position(), false);
  HitEdge();
  car->OnCollisionEnter(ContactWith(other_edge, *other_edge.GetComponent<platform::Collider>()));
  PassMarker(late);
  EXPECT_EQ(events->over_panel_scores, std::vector<int>{3});
  EXPECT_EQ(vibration.count(), 1);
  EXPECT_EQ(CountNodes("burn"), 1);
  EXPECT_EQ(CountNodes("audio_hit"), 1);
  EXPECT_EQ(car->current_score(), 3);
}

TEST_F(Crash, InARaceTheRankingStopsAndShowsTheRaceOver) {
  // In race mode the crash reports through the results, and the solo game-over panel gets no
  // score.
  RaceMode();
  ranking->set_isActive(true);
  HitEdge();
  EXPECT_FALSE(ranking->isActive());
  EXPECT_EQ(results->completed_shares.size(), 1u);
  EXPECT_TRUE(events->over_panel_scores.empty());
}

// --- Through the physics world -------------------------------------------------------------------

TEST_F(PlayerScene, DrivingIntoTheTracksEdgeCrashes) {
  UsePhysics();
  // Frozen rotation keeps the body from being spun by the contact, so the car meets the edge nose
  // first.
  car_node->AddComponent<platform::RigidBody>().set_freeze_rotation(true);
  Node& edge = scene().CreateNode("edge");
  edge.set_tag("Finish");
  edge.AddComponent<platform::EdgeCollider>(std::vector<Vec3>{{-2, 1.5f, 0}, {2, 1.5f, 0}});
  Frame();
  car->set_isActive(true);
  const platform::Ref<PlayerBehaviour> driving = car;
  // The reference turns empty when the crash destroys the car, which ends the loop. The limit of
  // 200 frames makes a car that never crashes fail the test instead of hanging it.
  for (int i = 0; i < 200 && driving; ++i) Frame();
  EXPECT_FALSE(driving);
  EXPECT_EQ(events->over_panel_scores, std::vector<int>{0});
  ASSERT_NE(scene().Find("burn"), nullptr);
  // The burn marks the car's position, 0.36 behind its nose: 1.5 - 0.36 = 1.14, give or take 0.1.
  EXPECT_NEAR(scene().Find("burn")->position().y, 1.5f - 0.36f, 0.1f) << "the car's nose touched the edge";
}
