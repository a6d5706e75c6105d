/*
 * Checks how the spawner fills the starting grid with rivals, labels them, and moves between race
 * mode, solo mode and the running race. Spawn draws a set of different cars, places them inactive
 * on the grid and puts name labels and a player marker on the canvas. Clear takes these away
 * again, while OnActive drops the labels and, in race mode, starts the ranking and releases the
 * rivals. Nodes are removed by the next frame, so tests step one before checking that something
 * has gone.
 */
#include "game/race/spawn_npc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "support/game/race_scene.h"

using namespace test_support;

namespace {

const std::set<std::string> kCarNames{"car0", "car1", "car2", "car3", "car4", "car5"};

class Spawner : public RaceScene {
 protected:
  // Lets a derived fixture ask RaceScene for further parts; the one with the menu passes kUi.
  explicit Spawner(unsigned more_parts = 0) : RaceScene(more_parts) {
    // Six cars for four grid places, so a draw leaves two out and sets can differ.
    for (int n = 0; n < 6; ++n) spawner->npc.push_back(RivalTemplate("car" + std::to_string(n)));
    // One place lies left of the middle and three lie right of it, so labels on both sides of a
    // car are covered.
    spawner->spawn_pos = {{-0.4f, 0, 0}, {0.2f, 0, 0}, {0.5f, 0, 0}, {0.1f, -1, 0}};
    spawner->npc_material = std::make_shared<platform::Material>("npc");
    spawner->select_anim = platform::Template::FromFunction(
        "select", [](platform::Scene& s) -> Node& { return s.CreateNode("select"); });
    player_node->set_position({0.3f, -2, 0});
  }

  // A rival marked for destruction remains a child until the next frame. Leaving it out lets a
  // test count the new set straight after Spawn has replaced the old one.
  std::vector<Node*> Rivals() const {
    std::vector<Node*> live;
    for (Node* rival : spawner_node->children())
      if (!rival->destroying()) live.push_back(rival);
    return live;
  }
  std::vector<std::string> RivalNames() const {
    std::vector<std::string> names;
    for (const Node* rival : Rivals()) names.push_back(rival->name());
    return names;
  }
  // Depth is dropped because labels are compared in the screen plane.
  Vec3 Screen(Vec3 world) {
    const platform::Vec2 s = platform::Camera::main(scene())->WorldToScreen(world);
    return {s.x, s.y, 0};
  }
};

// The menu's interface over the grid: its controls laid out, as the spawner finds them.
class SpawnerUnderTheMenu : public Spawner {
 protected:
  SpawnerUnderTheMenu() : Spawner(kUi) {}
  // A control of that size over the screen point.
  platform::RectTransform& Control(Vec3 at, platform::Vec2 size) {
    Node& node = scene().CreateNode("control", canvas);
    auto& rect = node.AddComponent<platform::RectTransform>();
    rect.size = size;
    node.AddComponent<platform::Image>();
    node.AddComponent<platform::Button>();
    node.set_position(at);
    return rect;
  }
  // The comparisons are strict, so rectangles that merely share an edge do not count as
  // overlapping.
  static bool Overlap(platform::ScreenRect a, platform::ScreenRect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

}  // namespace

TEST_F(Spawner, SpawnPlacesOneRivalPerGridPlaceEachOfAnotherCar) {
  spawner->Spawn();
  EXPECT_TRUE(path->isCoop());
  const std::vector<Node*> rivals = Rivals();
  ASSERT_EQ(rivals.size(), 4u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < rivals.size(); ++i) {
    const Node& rival = *rivals[i];
    names.insert(rival.name());
    EXPECT_TRUE(kCarNames.count(rival.name())) << "the template's own name, no suffix: " << rival.name();
    EXPECT_EQ(rival.position(), spawner->spawn_pos[i]);
    EXPECT_EQ(rival.GetComponent<platform::SpriteRenderer>()->material, spawner->npc_material);
    // Rivals wait on the grid until OnActive releases them.
    EXPECT_FALSE(rival.GetComponent<CarAI>()->isActive());
  }
  EXPECT_EQ(names.size(), 4u) << "no car twice in one set";
}

TEST_F(Spawner, EverySwitchToRaceModeDrawsANewSet) {
  std::set<std::vector<std::string>> sets;
  for (int round = 0; round < 6; ++round) {
    spawner->Spawn();
    EXPECT_EQ(Rivals().size(), 4u);
    // The names are kept in grid order, so the same four cars in other places count as a different
    // set.
    sets.insert(RivalNames());
    spawner->Clear();
    Frame();
    EXPECT_TRUE(Rivals().empty());
  }
  // A repeated draw is allowed, since chance can produce one; the test fails if the six rounds all
  // give the same set.
  EXPECT_GT(sets.size(), 1u);
}

TEST_F(Spawner, FirstApproachMarginFollowsTheGridPlaceAndTheFirstTurn) {
  struct Case {
    float turn;
    float x;
    float acc;
  };
  // The size depends on the grid place alone: 0.1 at -0.4, 0.2 at 0.2 and 0.3 at 0.5. The turn
  // decides the sign: with a positive turn it matches the side of the grid, otherwise it is
  // reversed. A turn of 0 therefore behaves like a negative one.
  const Case cases[] = {{30, 0.2f, 0.2f},   {30, 0.5f, 0.3f},   {30, -0.4f, -0.1f},
                        {0, 0.2f, -0.2f},   {0, 0.5f, -0.3f},   {0, -0.4f, 0.1f},
                        {-30, 0.2f, -0.2f}, {-30, 0.5f, -0.3f}, {-30, -0.4f, 0.1f}};
  for (const Case& c : cases) {
    first_marker->multiAngle = c.turn;
    spawner->spawn_pos = {{c.x, 0, 0}};
    spawner->Spawn();
    ASSERT_EQ(Rivals().size(), 1u);
    EXPECT_FLOAT_EQ(Rivals()[0]->GetComponent<CarAI>()->_acc(), c.acc) << c.turn << " " << c.x;
    // There is no Clear between rounds: the next Spawn replaces this set by itself.
    Frame();
  }
}

TEST_F(Spawner, RivalsGetNameLabelsAndThePlayerAMarker) {
  spawner->Spawn();
  const std::vector<Node*> rivals = Rivals();
  // Four labels and the marker. The marker comes first, so the label of rival i is child i + 1.
  ASSERT_EQ(name_group->child_count(), 5);
  const Node& marker = *name_group->child(0);
  EXPECT_EQ(marker.name(), "select");
  const Vec3 marker_at = Screen(player_node->position() + Vec3{0, 0.4f, 0});
  EXPECT_NEAR(marker.position().x, marker_at.x, 1e-3f);
  EXPECT_NEAR(marker.position().y, marker_at.y, 1e-3f);
  EXPECT_EQ(marker.rotation(), platform::Quat::Identity());
  for (std::size_t i = 0; i < rivals.size(); ++i) {
    const Node& label = *name_group->child(static_cast<int>(i) + 1);
    // The name is this literal text for each label; no number is filled in.
    EXPECT_EQ(label.name(), "npc (i)");
    const auto* text = label.GetComponent<platform::UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, rivals[i]->name());
    EXPECT_FLOAT_EQ(text->font_size, 30);
    // Beside the car, level with it, on the side away from the middle: its name's near end
    // just clear of the car.
    const Vec3 p = spawner->spawn_pos[i];
    const float side = p.x < 0 ? -1.0f : 1.0f;
    EXPECT_EQ(text->align, side < 0 ? platform::TextAlign::kRight : platform::TextAlign::kLeft);
    const float width = label.GetComponent<platform::RectTransform>()->size.x;
    const Vec3 near_end = Screen(p + Vec3{side * 0.26f, 0, 0});
    // The label's position is its centre, so half a width back towards the car gives the near end.
    // For the car at x 0.2 that is the screen point of 0.46, for the one at -0.4 that of -0.66.
    EXPECT_NEAR(label.position().x - side * width / 2, near_end.x, 1e-3f);
    EXPECT_NEAR(label.position().y, near_end.y, 1e-3f);
  }
}

// PLAY lies over the back row on most screens: a name beside a car there slides along its car,
// to the nearest place clear of the control, and keeps to its side.
TEST_F(SpawnerUnderTheMenu, ANameSlidesAlongItsCarClearOfTheControls) {
  spawner->spawn_pos = {{0.3f, -1, 0}};
  Frame();  // the canvas is laid out on the screen
  const Vec3 level = Screen(Vec3{0.3f, -1, 0});
  // Centred 20 above the car's level and 60 high, the control reaches from 10 below that level to
  // 50 above it, at a canvas scale of one. Sliding down is therefore the shorter way out.
  platform::RectTransform& play = Control(level + Vec3{0, 20, 0}, {720, 60});
  Frame();
  spawner->Spawn();
  Frame();
  const Node& label = *name_group->child(1);
  const auto* rect = label.GetComponent<platform::RectTransform>();
  EXPECT_FALSE(Overlap(rect->screen_rect(), play.screen_rect()));
  EXPECT_NEAR(label.position().x - rect->size.x / 2, Screen(Vec3{0.3f + 0.26f, -1, 0}).x, 1e-3f);
  EXPECT_LT(label.position().y, level.y) << "down is nearer than up";
  EXPECT_GT(label.position().y, Screen(Vec3{0.3f, -1.45f, 0}).y) << "beside its car still";
}

TEST_F(Spawner, ARivalInTheMiddleIsNamedAboveItsCar) {
  // At x 0 there is no side to lean to, so the name is centred 0.35 above the car.
  spawner->spawn_pos = {{0, 1, 0}};
  spawner->Spawn();
  const Node& label = *name_group->child(1);
  EXPECT_EQ(label.GetComponent<platform::UiText>()->align, platform::TextAlign::kCenter);
  const Vec3 at = Screen(Vec3{0, 1.35f, 0});
  EXPECT_NEAR(label.position().x, at.x, 1e-3f);
  EXPECT_NEAR(label.position().y, at.y, 1e-3f);
}

TEST_F(Spawner, SoloModeRemovesTheRivalsTheirLabelsAndTheRankBoxes) {
  spawner->Spawn();
  ranking->OnRanking();
  // Four rival boxes and the player's own.
  ASSERT_EQ(ranking_node->child_count(), 5);
  spawner->Clear();
  Frame();
  EXPECT_FALSE(path->isCoop());
  EXPECT_TRUE(Rivals().empty());
  EXPECT_EQ(name_group->child_count(), 0);
  // The player's box is kept for a later race and merely switched off, whereas the rivals' boxes
  // are destroyed.
  EXPECT_EQ(ranking_node->child_count(), 1);
  EXPECT_FALSE(player_box->active_self());
}

TEST_F(Spawner, StartInRaceModeStartsTheRankingAndReleasesTheRivals) {
  Node& ring = scene().CreateNode("ring", player_node);
  ring.SetActive(false);
  spawner->player_ring = &ring;
  spawner->Spawn();
  EXPECT_FALSE(ring.active_self()) << "the player's ring shows from the start of the race";
  spawner->OnActive();
  EXPECT_TRUE(ring.active_self());
  EXPECT_TRUE(ranking->isActive());
  EXPECT_TRUE(board_extra->active_self());
  EXPECT_EQ(ranking_node->child_count(), 5);
  for (const Node* rival : Rivals()) EXPECT_TRUE(rival->GetComponent<CarAI>()->isActive()) << rival->name();
  // A Ref reads as empty once its node is destroyed, so it can still be tested after the frame
  // that removes the group.
  const platform::Ref<Node> names = name_group;
  Frame();
  EXPECT_FALSE(names) << "the labels and the marker go for the rest of the scene";
}

TEST_F(Spawner, StartInSoloModeOnlyRemovesTheLabels) {
  const platform::Ref<Node> names = name_group;
  Node& ring = scene().CreateNode("ring", player_node);
  ring.SetActive(false);
  spawner->player_ring = &ring;
  spawner->OnActive();
  EXPECT_FALSE(ring.active_self());
  EXPECT_FALSE(ranking->isActive());
  EXPECT_FALSE(board_extra->active_self());
  Frame();
  EXPECT_FALSE(names);
  spawner->Clear();  // with the labels gone there is nothing to remove there
  EXPECT_FALSE(path->isCoop());
}

TEST_F(Spawner, MoreGridPlacesThanCarsSpawnsEachCarOnce) {
  // Two cars for four places: the other places stay empty instead of repeating a car, and a notice
  // reports it. The three children counted below are two labels and the marker.
  spawner->npc.resize(2);
  spawner->Spawn();
  std::vector<std::string> names = RivalNames();
  // The draw order is random, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"car0", "car1"}));
  EXPECT_EQ(name_group->child_count(), 3);
  EXPECT_FALSE(notices.notices().empty());
}

TEST_F(Spawner, SpeedAndCountdownReachTheRivalsAndTheRanking) {
  spawner->Spawn();
  spawner->SetRivalSpeed(4.5f);
  for (const Node* rival : Rivals()) EXPECT_FLOAT_EQ(rival->GetComponent<CarAI>()->speed(), 4.5f);

  // Part of an interval has run, so the 0 read below must come from CdRank.
  ranking->set_time_cd(0.15f);
  spawner->CdRank();
  EXPECT_EQ(ranking->time_cd(), 0) << "the next update comes a full interval later";
}
