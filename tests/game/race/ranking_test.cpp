/*
 * Drives the race ranking through a scene of parallel lines and checks the boxes it shows and the
 * results it hands over. Tests place cars by markers passed and by point on a line, start the race
 * through the spawner, then run the interval out and step a frame to get one update. An update
 * measures the cars on the lines they are heading for, orders them and writes names and places to
 * the boxes. A crash or a finish then passes a share of the course or the displayed order to the
 * recorded results.
 */
#include "game/race/ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "support/game/race_scene.h"

using namespace test_support;
using Project::Game::Ranking;
using Strings = std::vector<std::string>;

namespace {

class RankingBoard : public RaceScene {
 protected:
  static constexpr int kLines = 6;

  RankingBoard() {
    // Line n runs along y = 10 n; its points are about a unit apart.
    for (int n = 0; n < kLines; ++n) AddLine({0, 10.0f * n, 0}, {10, 10.0f * n, 0});
    // Race mode must be on for the spawner's OnActive to start the ranking; in solo mode it leaves
    // the ranking inactive.
    path->set_isCoop(true);
  }

  const std::vector<Vec3>& LinePoints(int line) {
    return lines->child(line)->GetComponent<Project::Game::DrawLine>()->postitions();
  }
  // Puts a car `off` above point `index` of `line` (along z, so the distance is exact).
  void Stand(Node& car, int line, int index, float off = 0) {
    car.set_position(LinePoints(line)[static_cast<std::size_t>(index)] + Vec3{0, 0, off});
  }
  // A rival that has passed `markers` markers, standing on the line it is heading for.
  CarAI& Rival(const std::string& name, int markers, int index, float off = 0) {
    CarAI& rival = AddRival(name, {});
    PassMarkers(rival, markers);
    // The count of passed markers doubles as the line index: after two markers the car heads for
    // child 2.
    Stand(rival.node(), markers, index, off);
    return rival;
  }
  // The player far back on the first line: behind every rival that has passed a marker.
  void PlayerTrails() { Stand(*player_node, 0, 9, 4); }
  void Start() {
    spawner->OnActive();
    Frame();
  }
  // Runs the next physics step with the interval just run out: one update.
  void UpdateNow() {
    // Makes an update due on the next step, however much time has gathered so far.
    ranking->set_time_cd(Ranking::kInterval);
    Frame();
  }
  void RemoveRivals() {
    // Destroy marks the nodes, and the Frame below removes them, so the next case starts without
    // the last one's rivals.
    for (Node* rival : spawner_node->children()) scene().Destroy(rival);
    Frame();
  }
  // The picture is the second child of a box.
  void ExpectPictureSize(Node& box, float w, float h) {
    const platform::Vec2 size = box.child(1)->GetComponent<platform::RectTransform>()->size;
    EXPECT_FLOAT_EQ(size.x, w) << box.name();
    EXPECT_FLOAT_EQ(size.y, h) << box.name();
  }
};

}  // namespace

TEST_F(RankingBoard, StartFillsTheBoxesAndShowsNoPlacesYet) {
  AddRival("solo", {});
  ranking->OnRanking();
  EXPECT_EQ(BoxNames(), (Strings{"solo", "Me"})) << "with one rival the player stands second";
  EXPECT_EQ(BoxPlaces(), (Strings{"  - -", "  - -"}));

  // A second call rebuilds the boxes for three rivals instead of adding to the earlier two: four
  // in total, with the player now third.
  AddRival("second", {});
  AddRival("third", {});
  ranking->OnRanking();
  EXPECT_EQ(BoxNames(), (Strings{"solo", "second", "Me", "third"}));
  EXPECT_EQ(BoxPlaces(), Strings(4, "  - -"));
  EXPECT_TRUE(player_box->active_self());
  EXPECT_EQ(ranking->rank_npc().size(), 3u);

  Node& rival_box = *ranking_node->child(0);
  EXPECT_EQ(rival_box.child(1)->GetComponent<platform::Image>()->sprite->name(), "solo");
  ExpectPictureSize(rival_box, 25, 50);  // 50 high, in the sprite's proportions
  EXPECT_EQ(player_box->child(1)->GetComponent<platform::Image>()->sprite, player_sprite);
  ExpectPictureSize(*player_box, 40, 80);
}

TEST_F(RankingBoard, BoxWithoutAPictureKeepsItsSize) {
  // Without a sprite there are no proportions to size the picture from, so it must stay at the 10
  // by 10 it had before.
  player_node->GetComponent<platform::SpriteRenderer>()->sprite = nullptr;
  ranking->OnRanking();
  EXPECT_EQ(player_box->child(1)->GetComponent<platform::Image>()->sprite, nullptr);
  ExpectPictureSize(*player_box, 10, 10);
}

TEST_F(RankingBoard, RivalsRankByMarkersThenPointIndexThenDistance) {
  struct Side {
    int markers;
    int index;
    float off;
  };
  struct Case {
    const char* what;
    Side a, b;
    Strings order;
  };
  // Since a is added first, "b" in front shows that the ranking key was applied and not the order
  // of creation. The tie in the last case checks the opposite: equal keys must not swap the two.
  const Case cases[] = {
      {"more markers passed ranks ahead wherever each stands", {3, 1, 0}, {4, 8, 0}, {"b", "a", "Me"}},
      {"on one line the lower point index ranks ahead", {2, 6, 0}, {2, 3, 0}, {"b", "a", "Me"}},
      {"at the same index the nearer ranks ahead", {2, 4, 0.3f}, {2, 4, 0.1f}, {"b", "a", "Me"}},
      {"equal progress keeps the order", {2, 4, 0.2f}, {2, 4, 0.2f}, {"a", "b", "Me"}},
  };
  PlayerTrails();
  for (const Case& c : cases) {
    RemoveRivals();
    Rival("a", c.a.markers, c.a.index, c.a.off);
    Rival("b", c.b.markers, c.b.index, c.b.off);
    // Builds boxes and entries for the new pair, then switches updating on directly; in the tests
    // that call Start, the spawner's OnActive does both.
    ranking->OnRanking();
    ranking->set_isActive(true);
    UpdateNow();
    EXPECT_EQ(BoxNames(), c.order) << c.what;
    EXPECT_EQ(BoxPlaces(), (Strings{"1st", "2nd", "3rd"})) << c.what;
  }
}

TEST_F(RankingBoard, CrashedRivalSinksBelowTheLivingAndThePlayer) {
  PassMarkers(*player, 1);
  Stand(*player_node, 1, 5);
  Rival("leader", 3, 5);
  CarAI& crashing = Rival("middle", 2, 5);
  Rival("last", 0, 5);
  Start();
  UpdateNow();
  EXPECT_EQ(BoxNames(), (Strings{"leader", "middle", "Me", "last"}));

  // Two passed markers would still put this car ahead of the player's one. Once its node is gone
  // it drops below even "last", which has passed none.
  scene().Destroy(&crashing.node());
  Frame();
  UpdateNow();
  EXPECT_EQ(BoxNames(), (Strings{"leader", "Me", "last", "middle"}));
}

TEST_F(RankingBoard, RivalCrashedBeforeTheFirstUpdateNeverOutranksALivingOne) {
  PlayerTrails();
  Rival("living", 0, 5);
  CarAI& crashed = Rival("crashed", 0, 0);
  Start();
  // Destroyed before an update has measured it, so its entry still holds its starting values.
  scene().Destroy(&crashed.node());
  Frame();
  UpdateNow();
  // Its stale record says line 0, point 0: ahead of the living rival on point 5.
  EXPECT_EQ(BoxNames(), (Strings{"living", "Me", "crashed"}));
}

TEST_F(RankingBoard, PlayerSlotsInAmongTheRivalsAndBoxesBelowItFromFourthPlaceHide) {
  struct Case {
    int index;
    float off;
    Strings places_names;
    std::vector<bool> shown;
  };
  // The rivals stand on line 2 at points 1, 3, 5, 7 and 9: r1 leads.
  const Case cases[] = {
      {2, 0, {"r1", "Me", "r2", "r3", "r4", "r5"}, {true, true, true, false, false, false}},
      {8, 0, {"r1", "r2", "r3", "r4", "Me", "r5"}, {true, true, true, true, true, false}},
      {9, 1, {"r1", "r2", "r3", "r4", "r5", "Me"}, {true, true, true, true, true, true}},
  };
  for (int n = 1; n <= 5; ++n) Rival("r" + std::to_string(n), 2, 2 * n - 1);
  PassMarkers(*player, 2);
  Start();
  // On point 2 the player falls between r1 on 1 and r2 on 3, so it is second and places four to
  // six hide. On point 8 it is fifth: the fourth box lies above it and stays, and the sixth hides.
  // In the last case it shares point 9 with r5 and loses on distance, 1 against 0, so nothing lies
  // below it.
  for (const Case& c : cases) {
    Stand(*player_node, 2, c.index, c.off);
    UpdateNow();
    EXPECT_EQ(BoxNames(), c.places_names) << c.index;
    EXPECT_EQ(BoxesShown(), c.shown) << c.index;
    // Hidden boxes get their place text too, so six are compared whatever is shown.
    EXPECT_EQ(BoxPlaces(), (Strings{"1st", "2nd", "3rd", "4th", "5th", "6th"}));
  }
}

TEST_F(RankingBoard, NoUpdateWhileTheScreenIsHeld) {
  Rival("a", 1, 2);
  PlayerTrails();
  Hold();
  Start();
  // If held time counted towards the interval, the first frame after Lift would already show
  // places.
  Frames(50);
  EXPECT_EQ(BoxPlaces(), Strings(2, "  - -")) << "however long the hold lasts";
  Lift();
  Frame();
  EXPECT_EQ(BoxPlaces(), Strings(2, "  - -")) << "the interval then running still has to end";
  Frames(10);
  EXPECT_EQ(BoxPlaces(), (Strings{"1st", "2nd"}));
}

TEST_F(RankingBoard, UpdatesComeEveryTwoTenthsOfPhysicsTimeAndCdRankRestartsTheInterval) {
  // With steps of 0.1 an interval is exactly two steps, and passing 0.1 as the frame time keeps
  // one frame to one step, so the updates can be counted by hand.
  t.services().time.fixed_delta = 0.1f;
  auto step = [this] { t.Frame(0.1f); };
  Rival("a", 1, 2);
  CarAI& b = Rival("b", 1, 5);
  PlayerTrails();
  spawner->OnActive();
  step();
  EXPECT_EQ(BoxPlaces(), Strings(3, "  - -"));
  step();
  EXPECT_EQ(BoxNames(), (Strings{"a", "b", "Me"}));

  PassMarkers(b, 2);
  Stand(b.node(), 2, 5);
  step();
  // The step before this has gathered 0.1. CdRank discards it, so the update that sees b's new
  // marker needs two more steps; without the reset it would come on the very next one.
  spawner->CdRank();
  EXPECT_EQ(ranking->time_cd(), 0);
  step();
  EXPECT_EQ(BoxNames(), (Strings{"a", "b", "Me"})) << "a full interval after CdRank";
  step();
  EXPECT_EQ(BoxNames(), (Strings{"b", "a", "Me"}));
}

TEST_F(RankingBoard, LineThatIsMissingOrEmptyKeepsTheLastMeasure) {
  CarAI& rival = Rival("a", 1, 4, 0.5f);
  Start();
  UpdateNow();
  // A copy, not a reference, because the later updates write to the same entry.
  const Project::Game::NPCEntry measured = ranking->rank_npc()[0];
  EXPECT_EQ(measured.index_select, 1);
  EXPECT_EQ(measured.distance_look_index, 4);
  EXPECT_FLOAT_EQ(measured.distance, 0.5f);

  // The line number must follow the marker even when the new line cannot be measured; the point
  // index and distance stay at 4 and 0.5.
  auto expect_kept = [&](int line, const char* what) {
    UpdateNow();
    const Project::Game::NPCEntry& now = ranking->rank_npc()[0];
    EXPECT_EQ(now.index_select, line) << what;
    EXPECT_EQ(now.distance_look_index, measured.distance_look_index) << what;
    EXPECT_FLOAT_EQ(now.distance, measured.distance) << what;
  };
  rival.OnTriggerEnter(Marker(2));
  scene().Destroy(lines->child(2)->GetComponent<Project::Game::DrawLine>());
  Frame();
  expect_kept(2, "a line whose DrawLine is gone");
  rival.OnTriggerEnter(Marker(3));
  // One control point makes no curve, so DrawSmooth leaves this line with no positions to measure
  // against.
  lines->child(3)->GetComponent<Project::Game::DrawLine>()->list_local_pos = {{0, 0, 0}};
  lines->child(3)->GetComponent<Project::Game::DrawLine>()->DrawSmooth();
  expect_kept(3, "a line without points");
  rival.OnTriggerEnter(Marker(9));
  expect_kept(9, "a line number naming no line yet");
}

TEST_F(RankingBoard, NearestPointWithinFiveOrElseTheLastAtFive) {
  // The two offsets lie on either side of the limit of 5. "far" has no point within reach, so its
  // record takes the line's last index and the distance 5, which also ranks it behind "near".
  Rival("near", 1, 3, 4.9f);
  Rival("far", 1, 3, 5.5f);
  Start();
  UpdateNow();
  const auto& entries = ranking->rank_npc();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]._name, "near");
  EXPECT_EQ(entries[0].distance_look_index, 3);
  EXPECT_EQ(entries[1].distance_look_index, static_cast<int>(LinePoints(1).size()) - 1);
  EXPECT_FLOAT_EQ(entries[1].distance, 5);
}

TEST_F(RankingBoard, CrashShowsTheShareOfTheCourseCoveredWhereTheCarCrashed) {
  struct Case {
    int marker;
    int index;  // on the line the car is heading for; -1: its last point
    int shown;
  };
  // A line runs back from its marker (index 0): at its far end the car has covered 5 of the 12
  // stretches, at index 0 all 6. Past the last line, and before the finish, it is never 100%.
  const Case cases[] = {{5, -1, 41}, {5, 0, 50}, {11, 0, 91}, {-4, 0, 0}};
  Start();
  // Shares are cut to whole percent, not rounded: 5 of 12 is 41.67 and shows 41, 6 of 12 shows 50,
  // and 11 of 12 is 91.67 and shows 91.
  for (const Case& c : cases) {
    player->OnTriggerEnter(Marker(c.marker));
    // Markers 11 and -4 have no line to stand on, so the player stays where the previous case put
    // it.
    if (c.marker >= 0 && c.marker < kLines)
      Stand(*player_node, c.marker,
            c.index < 0 ? static_cast<int>(LinePoints(c.marker).size()) - 1 : c.index);
    ranking->OverResult();
    ASSERT_FALSE(results->completed_shares.empty());
    EXPECT_EQ(results->completed_shares.back(), c.shown) << c.marker;
    EXPECT_EQ(ranking->completed_share(), c.shown);
    EXPECT_FALSE(board->active_self());
    // Switched back on so that the next case sees OverResult hide the board and does not find it
    // hidden already.
    board->SetActive(true);
  }
}

TEST_F(RankingBoard, CompletedShareNeverFallsAsTheCarGetsFurther) {
  PassMarkers(*player, 2);
  Start();
  // Measured once at the far end of the line; the crash comes later, further on, before the
  // next update.
  Stand(*player_node, 2, static_cast<int>(LinePoints(2).size()) - 1);
  UpdateNow();
  int last = -1;
  // Counting the index down moves the car forwards, from the far end of the line to its marker.
  for (int index = static_cast<int>(LinePoints(2).size()) - 1; index >= 0; --index) {
    Stand(*player_node, 2, index);
    ranking->OverResult();
    const int share = results->completed_shares.back();
    EXPECT_GE(share, last) << "at point " << index;
    last = share;
    board->SetActive(true);
  }
  EXPECT_EQ(last, 25) << "three of twelve stretches at the marker";
  // Index 0 is the furthest point of a line, so this tries the highest share for each marker
  // count. Counted as above, 11 markers and a full line make twelve stretches of twelve, which
  // must still read below 100 because the finish has not been reached.
  for (int points = 2; points <= 20; ++points)
    for (int markers = 0; markers <= 11; ++markers)
      EXPECT_LT(Ranking::CompletedShare(markers, 0, points), 100) << markers << " markers, " << points;
}

TEST_F(RankingBoard, FinishHandsTheDisplayedOrderToTheResults) {
  // The rivals stand on points 2, 4, 6 and 8, so the player on point 3 comes second and the boxes
  // in fourth and fifth place are hidden.
  for (int n = 1; n <= 4; ++n) Rival("r" + std::to_string(n), 2, 2 * n);
  PassMarkers(*player, 2);
  Stand(*player_node, 2, 3);
  Start();
  UpdateNow();
  ASSERT_EQ(BoxNames(), (Strings{"r1", "Me", "r2", "r3", "r4"}));
  ranking->FinishResult();
  ASSERT_EQ(results->finishes.size(), 1u);
  Strings handed;
  for (const auto& car : results->finishes[0]) handed.push_back(car.name);
  EXPECT_EQ(handed, BoxNames()) << "hidden boxes are handed over too";
  EXPECT_EQ(results->finishes[0][1].sprite, player_sprite);
  EXPECT_EQ(ranking->player_place(), 2);
  EXPECT_FALSE(board->active_self());
}
