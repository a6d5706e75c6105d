/*
 * Checks how a Path lays and extends the track: the first layout, single building steps in solo
 * and race mode, the limits on stretched straights, mirroring, and what happens when templates are
 * absent. Most tests make a fresh TrackWorld, run one frame to get the first eleven pieces, switch
 * the path on and then build, through RunningTrack or by putting the car near the watched piece.
 * Pieces are drawn at random, so several tests repeat over fixed seeds and assert rules about the
 * draw, not exact sequences. A new drift's point and label are linked only in the frame after
 * building, so checks on their parents run one more frame first.
 */
#include "game/track/path.h"

#include <gtest/gtest.h>

#include <set>

#include "game/cars/player_behaviour.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "support/game/track_world.h"
#include "support/platform/notice_capture.h"

using namespace test_support;

namespace {

// Some tests collect what they saw over these seeds and expect the full set, such as both first
// letters or gem rows of 2, 3, 4 and 5. Shortening the list can therefore break them without any
// rule being broken.
constexpr std::uint64_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// A drift name is a set letter followed by an element digit. Element 2 bends against its set: "R0"
// gives true != false, a right-hander, while "R2" gives true != true, a left-hander, and "L2" is a
// right-hander.
bool IsRightHand(const std::string& drift) {
  return (drift[0] == 'R') != (drift[1] == '2');
}

// The generator's world after its first frame, building on.
struct RunningTrack : TrackWorld {
  // The seed and the mode must be set before the frame, because that frame already draws the first
  // pieces. Building is switched on after it, so tests start from the plain eleven-piece layout.
  explicit RunningTrack(std::uint64_t seed, bool coop = false) {
    Seed(seed);
    path->set_isCoop(coop);
    Frame();
    path->set_isActive(true);
  }
  // One building step; returns the drift piece and the piece after it.
  std::pair<Node*, Node*> Build() {
    // A step appends a drift and its follower, so they are the last two children. It also drops
    // two pieces from the front, so the returned drift is gone after five more steps and the
    // pointers must not be kept longer.
    BuildStep();
    const int n = generator->child_count();
    return {generator->child(n - 2), generator->child(n - 1)};
  }
};

}  // namespace

TEST(PathInitialTrack, LaysFiveNumberedDriftsEachFollowedByAStraight) {
  std::set<char> first_sets;
  for (const std::uint64_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    TrackWorld w;
    w.Seed(seed);
    w.Frame();
    const std::vector<std::string> names = w.PieceNames();
    // Eleven is the start piece plus five pairs. Counting i from 0, drift i is names[1 + 2i] and
    // the piece after it names[2 + 2i].
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "start");
    EXPECT_EQ(w.path->score_level(), 5);
    EXPECT_EQ(w.LabelTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    ASSERT_EQ(w.points->child_count(), 5);
    first_sets.insert(names[1][0]);

    // Elements 1 and 2 are held back in the first layout: 2 may not appear, and 1 may appear once
    // at the most.
    int from_element_1 = 0;
    for (int i = 0; i < 5; ++i) {
      const std::string& drift = names[static_cast<std::size_t>(1 + 2 * i)];
      EXPECT_NE(drift[1], '2') << drift;
      if (drift[1] == '1') ++from_element_1;
      if (i > 0) {
        // The index is that of the drift before: for i = 2 the drift is names[5] and the one
        // compared with it is names[3].
        EXPECT_NE(drift[0], names[static_cast<std::size_t>(2 * i - 1)][0]) << "sets alternate";
      }
      EXPECT_EQ(names[static_cast<std::size_t>(2 + 2 * i)], "straight");
      // Points and labels stand in drift order and belong to their own piece.
      const Point& point = *w.points->child(i)->GetComponent<Point>();
      EXPECT_EQ(point.is_right(), IsRightHand(drift)) << drift;
      EXPECT_EQ(point.GetScore(), i + 1);
      // Labels begin faint, at alpha 0.2; they become opaque only when the car passes the score
      // marker.
      EXPECT_EQ(w.stacks->child(i)->GetComponent<TextLabel>()->color(), kFirstColor.WithAlpha(0.2f));
    }
    EXPECT_LE(from_element_1, 1);

    for (int i = 1; i < 11; ++i) {
      const Node& piece = *w.generator->child(i);
      // The first child of a piece is its exit anchor. The next piece has to start with that place
      // and turn, or the track would show a gap or a kink.
      const Node& anchor = *w.generator->child(i - 1)->child(0);
      ExpectNear(piece.position(), anchor.position());
      EXPECT_LT(Quat::Angle(piece.rotation(), anchor.rotation()), 0.01f);
      if (piece.name() == "straight") {
        EXPECT_GE(piece.local_scale().y, 0.5f);
        EXPECT_LE(piece.local_scale().y, 4.0f);
      }
    }
  }
  EXPECT_EQ(first_sets, (std::set<char>{'L', 'R'})) << "either set comes first";
}

// The limit itself does not build: 1.0 is refused and 0.99 accepted. The third case puts the car
// right on the piece with the path switched off, so distance alone is not enough.
TEST(PathBuilding, BuildsOnlyWhileActiveAndStrictlyWithinOneOfTheWatchedPiece) {
  struct Case {
    float distance;
    bool active;
    bool builds;
  };
  for (const Case c : {Case{1.0f, true, false}, Case{0.99f, true, true}, Case{0.0f, false, false}}) {
    SCOPED_TRACE(c.distance);
    TrackWorld w;
    w.Frame();
    const std::string watched = w.Watched()->name();
    // Index 7 is the fourth drift (1 + 2 * 3), so a building step comes while there is still laid
    // track ahead of the car.
    EXPECT_EQ(watched, w.PieceNames()[7]);
    w.path->set_isActive(c.active);
    w.CarNearWatched(c.distance);
    w.Frame();
    EXPECT_EQ(w.path->score_level(), c.builds ? 6 : 5) << "one building step at most";
    // The count is the same whether or not a step ran, since a step adds two pieces and removes
    // two. Only score_level tells the cases apart.
    EXPECT_EQ(w.generator->child_count(), 11);
  }
}

TEST(PathBuilding, FollowsTheScenesPlayerCarByDefault) {
  TrackWorld w;
  // With no car assigned, the path has to find the node that carries PlayerBehaviour. Without this
  // line the test would go on following the car set up by TrackWorld.
  w.path->followed_car = nullptr;
  Node& car = w.scene().CreateNode("player");
  car.AddComponent<Project::Game::PlayerBehaviour>();
  w.Frame();
  w.path->set_isActive(true);
  car.set_position(w.Watched()->position());
  w.Frame();
  EXPECT_EQ(w.path->score_level(), 6);
}

TEST(PathBuilding, FirstStepRemovesStartPieceAndDriftOneWithItsPointAndLabel) {
  RunningTrack w(3);
  // A Ref turns false once its node is destroyed, so these four can be tested after the step,
  // where raw pointers would dangle.
  const Ref<Node> start = w.generator->child(0);
  const Ref<Node> drift_1 = w.generator->child(1);
  const Ref<Node> point_1 = w.points->child(0);
  const Ref<Node> label_1 = w.stacks->child(0);
  // Moves the fade target on to another colour, so the shown colour and the target differ when the
  // new label is made.
  w.env->RandomIndexColor();

  const auto [drift, next] = w.Build();
  EXPECT_FALSE(start || drift_1 || point_1 || label_1);
  EXPECT_EQ(w.PieceNames()[0], "straight");
  EXPECT_EQ(next->name(), "straight");
  // The new label takes the colour being faded to, not the one still shown.
  EXPECT_EQ(drift->child(1)->child(0)->GetComponent<TextLabel>()->color(), kSecondColor.WithAlpha(0.2f));

  w.Frame();  // the new drift point links before its first frame
  EXPECT_EQ(w.LabelTexts(), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
  EXPECT_EQ(w.points->child_count(), 5);
  EXPECT_EQ(w.path->score_level(), 6) << "the car left on the old watched piece builds no more";
}

TEST(PathBuilding, SoloPutsGemPieceAfterDriftElevenWithTwoToFiveGemsPerAnchor) {
  std::set<int> row_sizes;
  for (const std::uint64_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    RunningTrack w(seed);
    Node* after = nullptr;
    // The first layout ends at drift 5, so six steps reach drift 11.
    for (int step = 0; step < 6; ++step) after = w.Build().second;
    EXPECT_EQ(w.path->score_level(), 11);
    ASSERT_EQ(after->name(), "gem_piece");
    EXPECT_EQ(after->local_scale().y, 1.0f);
    for (const Node* anchor : after->child(2)->children()) {
      const int n = anchor->child_count();
      row_sizes.insert(n);
      for (int i = 0; i < n; ++i) {
        const Node& gem = *anchor->child(i);
        EXPECT_EQ(gem.name(), "gem");
        // Gems go up from the anchor in steps of 1.4 / (n + 1), the first on the anchor itself.
        // With n = 4 the step is 0.28 and the gems stand at 0, 0.28, 0.56 and 0.84.
        ExpectNear(gem.position(),
                   anchor->position() + anchor->up() * (static_cast<float>(i) * 1.4f / (n + 1)));
        // Gems stay upright in the world even where the drift has turned the piece and its
        // anchors.
        EXPECT_LT(Quat::Angle(gem.rotation(), Quat::Identity()), 0.01f);
      }
    }
    EXPECT_EQ(w.Build().second->name(), "straight");
  }
  EXPECT_EQ(row_sizes, (std::set<int>{2, 3, 4, 5}));
}

TEST(PathBuilding, SoloDriftOrderAlternatesSetsAndNeverRepeatsElementTwo) {
  bool saw_element_2 = false;
  for (const std::uint64_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    RunningTrack w(seed);
    // Index 9 is the fifth drift, the last one laid, so the rules are checked across the join
    // between the first layout and the first step as well.
    std::string previous = w.PieceNames()[9];
    for (int step = 0; step < 60; ++step) {
      const Node& piece = *w.Build().first;
      const std::string drift = piece.name();
      EXPECT_EQ(piece.child(2)->GetComponent<Point>()->is_right(), IsRightHand(drift)) << drift;
      EXPECT_NE(drift[0], previous[0]) << previous << " then " << drift;
      // Element 2 must be followed by 0, and 1 may not be followed by 2, so a 2 can only come
      // after a 0.
      if (previous[1] == '2') {
        EXPECT_EQ(drift[1], '0') << previous << " then " << drift;
      }
      if (previous[1] == '1') {
        EXPECT_NE(drift[1], '2') << previous << " then " << drift;
      }
      EXPECT_EQ(w.path->previous_track_index(), drift[1] - '0');
      saw_element_2 = saw_element_2 || drift[1] == '2';
      previous = drift;
    }
    w.Frame();  // the last drift point links
    EXPECT_EQ(w.generator->child_count(), 11);
    EXPECT_EQ(w.points->child_count(), 5);
    EXPECT_EQ(w.stacks->child_count(), 5);
  }
  EXPECT_TRUE(saw_element_2);
}

TEST(PathBuilding, RaceEndsWithFinishPieceAndKeepsEveryLineNode) {
  RunningTrack w(5, /*coop=*/true);
  // A race step also touches the ranking, which is reached through the SpawnNPC instance. Both
  // nodes must exist before the first Build.
  w.scene().CreateNode("race").AddComponent<Project::Game::SpawnNPC>().rank =
      &w.scene().CreateNode("ranking").AddComponent<Project::Game::Ranking>();
  Project::Game::Ranking& ranking = *Project::Game::SpawnNPC::instance()->Rank();
  int countdown_resets = 0;
  for (int step = 1; step <= 6; ++step) {
    // Set to a nonzero value before each step, so that a zero afterwards shows this very step
    // reset the countdown.
    ranking.set_time_cd(0.15f);
    const auto [drift, next] = w.Build();
    countdown_resets += ranking.time_cd() == 0;
    EXPECT_NE(drift->name()[1], '2') << "element 2 is for solo only";
    if (step < 6) {
      ASSERT_EQ(next->name(), "straight");
      // The race range, 0.8 to 3.0, lies inside the solo range of 0.5 to 4.0.
      EXPECT_GE(next->local_scale().y, 0.8f);
      EXPECT_LE(next->local_scale().y, 3.0f);
    } else {
      // The sixth step makes drift 11. Where solo puts the gem piece, a race puts the finish,
      // unstretched.
      EXPECT_EQ(next->name(), "finish");
      EXPECT_EQ(next->local_scale().y, 1.0f);
    }
  }
  w.Frame();
  EXPECT_EQ(countdown_resets, 6);
  EXPECT_EQ(w.CountNodesNamed("gem"), 0);
  // Lines stay in drift order; the six oldest have lost their DrawLine.
  ASSERT_EQ(w.lines->child_count(), 11);
  // The eleven lines are five from the first layout and six built here. Line nodes outlive their
  // pieces, and only the DrawLine component goes when a drift is removed.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(w.lines->child(i)->GetComponent<DrawLine>() != nullptr, i >= 6) << i;
}

TEST(PathStretch, ReduceSizeTrackStopsAtOneAndBoundsLaterSoloStraights) {
  RunningTrack w(7);
  for (int i = 0; i < 10; ++i) w.path->ReduceSizeTrack();
  // Rounding leaves ten cuts just above 1, so an eleventh is needed to land on exactly 1 and a
  // twelfth must change nothing.
  EXPECT_EQ(w.path->max_size_track(), 1.0000005f);
  w.path->ReduceSizeTrack();
  EXPECT_EQ(w.path->max_size_track(), 1.0f);
  w.path->ReduceSizeTrack();
  EXPECT_EQ(w.path->max_size_track(), 1.0f);
  for (int step = 0; step < 20; ++step) {
    const Node* next = w.Build().second;
    // Gem pieces keep a scale of 1 and are not drawn from the range, so they say nothing about it.
    if (next->name() != "straight") continue;
    EXPECT_GE(next->local_scale().y, 0.5f);
    EXPECT_LE(next->local_scale().y, 1.0f);
  }
}

TEST(PathStretch, RaceDrawsBetweenTheBoundsOnceTheyCross) {
  // With max_size_track at 1 the race range is 0.8 to 0.0, drawn as 0.0 to 0.8.
  RunningTrack w(9, /*coop=*/true);
  // Eleven cuts, because ten leave the value slightly above 1.
  for (int i = 0; i < 11; ++i) w.path->ReduceSizeTrack();
  // Stops at five steps: the sixth would place the finish, whose scale of 1 is above the 0.8
  // bound.
  for (int step = 0; step < 5; ++step) {
    const Node* next = w.Build().second;
    EXPECT_GE(next->local_scale().y, 0.0f);
    EXPECT_LE(next->local_scale().y, 0.8f);
  }
}

// Flip negates x and the turn about z, and also sets z to 0, so {2, 3, 1} becomes {-2, 3, 0}. It
// reaches two levels below the given node; the node itself and anything deeper keep their local
// values.
TEST(PathFlip, MirrorsChildrenAndGrandchildrenOnly) {
  TrackWorld w(/*with_generator=*/false);
  Scene& s = w.scene();
  Path& path = s.CreateNode("generator").AddComponent<Path>();
  Node& temp = s.CreateNode("piece");
  temp.set_local_position({5, 6, 7});
  Node& sprite_child = Child(s, temp, "sprite_child", {2, 3, 1}, Quat::FromZ(30));
  sprite_child.AddComponent<SpriteRenderer>();
  Node& bare_child = Child(s, temp, "bare_child", {-1, 0.5f, 0}, Quat::FromZ(-45));
  Node& grandchild = Child(s, sprite_child, "grandchild", {1, 1, 1});
  grandchild.AddComponent<SpriteRenderer>();
  Node& great = Child(s, grandchild, "great_grandchild", {4, 0, 0}, Quat::FromZ(10));
  great.AddComponent<SpriteRenderer>();

  path.Flip(temp);
  EXPECT_EQ(temp.local_position(), (Vec3{5, 6, 7}));
  EXPECT_EQ(sprite_child.local_position(), (Vec3{-2, 3, 0}));
  EXPECT_TRUE(sprite_child.GetComponent<SpriteRenderer>()->flip_x);
  EXPECT_LT(Quat::Angle(sprite_child.local_rotation(), Quat::FromZ(-30)), 0.01f);
  EXPECT_EQ(bare_child.local_position(), (Vec3{1, 0.5f, 0}));
  EXPECT_LT(Quat::Angle(bare_child.local_rotation(), Quat::FromZ(45)), 0.01f);
  EXPECT_EQ(grandchild.local_position(), (Vec3{-1, 1, 0}));
  EXPECT_TRUE(grandchild.GetComponent<SpriteRenderer>()->flip_x);
  EXPECT_EQ(great.local_position(), (Vec3{4, 0, 0}));
  EXPECT_FALSE(great.GetComponent<SpriteRenderer>()->flip_x);
  EXPECT_LT(Quat::Angle(great.local_rotation(), Quat::FromZ(10)), 0.01f);

  // A second flip brings x back but not the sprite's look, as flip_x is assigned true again.
  // Flipping twice is therefore not the same as not flipping.
  path.Flip(temp);
  EXPECT_TRUE(sprite_child.GetComponent<SpriteRenderer>()->flip_x) << "the flip is set, not toggled";
  EXPECT_EQ(sprite_child.local_position(), (Vec3{2, 3, 0}));
}

TEST(PathContent, MissingTemplatesStopTheTrackWithANotice) {
  struct Case {
    const char* missing;
    std::function<void(Path&)> remove;
    bool coop;
    // Tells whether the first layout can do without the removed template. If not, only the start
    // piece stands; if so, the track is laid and the gap is reported by the first building step.
    bool lays_track;
  };
  const Case cases[] = {
      {"Tracks[1]", [](Path& p) { p.Tracks.resize(1); }, false, false},
      {"drift piece 1 in drifts_right", [](Path& p) { p.drifts_right.resize(1); }, false, false},
      {"drift piece 2 in drifts_left", [](Path& p) { p.drifts_left.resize(2); }, false, true},
      {"gem template", [](Path& p) { p.gem = {}; }, false, true},
      {"Tracks[2]", [](Path& p) { p.Tracks[2] = {}; }, false, true},
      {"Tracks[3]", [](Path& p) { p.Tracks.resize(3); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Begins before the world is made, so a notice given during setup would also count against the
    // single one asserted below.
    test_support::NoticeCapture notices;
    TrackWorld w;
    // Must come before the frame, which lays the first track from these templates.
    c.remove(*w.path);
    w.path->set_isCoop(c.coop);
    w.Frame();
    EXPECT_EQ(w.generator->child_count(), c.lays_track ? 11 : 1);
    if (c.lays_track) {
      w.path->set_isActive(true);
      w.BuildStep();
      // A step that lacks a template switches the path off before changing the track. The gem
      // template is demanded at drift 6 already, although gems first appear after drift 11.
      EXPECT_FALSE(w.path->isActive());
      EXPECT_EQ(w.generator->child_count(), 11) << "nothing is removed";
    }
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_NE(notices.notices()[0].find(c.missing), std::string::npos) << notices.notices()[0];
  }
}
