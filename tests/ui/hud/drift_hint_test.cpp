/*
 * Steps a car towards one drift point frame by frame and checks when the hint says HOLD and when
 * it stays silent. SetUp puts the hint and its label on one node, runs a frame, then starts the
 * car and adds the point. The tests run frames and compare the cue with the car's position, since
 * the cue follows where the car is at that moment.
 */
#include "ui/hud/drift_hint.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/progress/progress.h"
#include "platform/ui/ui_text.h"
#include "support/game/player_scene.h"

namespace {

using platform::Node;
using platform::Vec3;
using Project::UI::DriftHint;
using Cue = DriftHint::Cue;

// The car cruising up the road at its own speed towards a left-hand drift point, with the hint
// on the run's screen.
class HintOnTheRoad : public test_support::PlayerScene {
 protected:
  void SetUp() override {
    Node& node = scene().CreateNode("hint");
    label = &node.AddComponent<platform::UiText>();
    hint = &node.AddComponent<DriftHint>();
    Frame();
    car->set_isActive(true);
    piece = AddDriftPiece({-1.2f, 4, 0}, false, 1, 90);
  }
  // Projects the offset to the point on the car's up axis, so the result is positive while the
  // point is ahead and negative once it is passed. Sideways distance does not count: for a car at
  // the origin facing +y, a point at (-1.2, 4, 0) is 4 ahead, though about 4.18 away.
  float PointAhead() const {
    return Vec3::Dot(piece.point->position() - car_node->position(), car_node->up());
  }

  platform::UiText* label = nullptr;
  DriftHint* hint = nullptr;
  test_support::DriftPiece piece;
};

TEST_F(HintOnTheRoad, HoldShowsAheadOfTheBestPressAndOnlyWhileAPressHooksThePointOnTheRoad) {
  std::optional<float> first_ahead, last_ahead;
  for (int i = 0; i < 150; ++i) {
    Frame();
    // Frames without HOLD are skipped, so last_ahead ends with the last frame that showed it.
    if (hint->cue() != Cue::kHold) continue;
    EXPECT_EQ(label->text, "HOLD");
    if (!first_ahead) first_ahead = PointAhead();
    last_ahead = PointAhead();
    const float distance = Vec3::Distance(car_node->position(), piece.point->position());
    EXPECT_GE(distance, DriftHint::kHoldNearest);
    EXPECT_LE(distance, DriftHint::kHoldFurthest);
  }
  ASSERT_TRUE(first_ahead) << "no HOLD for the point ahead";
  EXPECT_LE(*first_ahead, DriftHint::kHoldFurthestAhead);
  // It shows a moment before the best press (the point 0.3 ahead), not at it.
  EXPECT_GT(*first_ahead, DriftHint::kBestPressAhead + 0.5f);
  EXPECT_GE(*last_ahead, -DriftHint::kHoldFurthestBehind);
  EXPECT_LT(*last_ahead, 0) << "it stays while a late press still hooks the point";
}

TEST_F(HintOnTheRoad, NothingBehindThePauseCardOrBeforeTheRun) {
  while (hint->cue() != Cue::kHold && PointAhead() > -1) Frame();
  // The loop also ends once the point is 1 or more behind, so a cue that never comes fails here
  // instead of looping for ever.
  ASSERT_EQ(hint->cue(), Cue::kHold);
  t.services().time.paused = true;
  Frame();
  EXPECT_EQ(hint->cue(), Cue::kNone);
  EXPECT_EQ(label->text, "");
  t.services().time.paused = false;
  Frame();
  EXPECT_EQ(hint->cue(), Cue::kHold);
  car->set_isActive(false);
  Frame();
  EXPECT_EQ(label->text, "") << "a stopped car is told nothing";
}

TEST_F(HintOnTheRoad, NoHoldForThePointJustRounded) {
  while (hint->cue() != Cue::kHold) Frame();
  Hold();
  Frames(20);
  PassMarker(piece);
  car->SetSpeed(0);  // it stays near the point it rounded
  Lift();
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_NE(hint->cue(), Cue::kHold) << "frame " << i << " after letting go";
  }
  // Without this, the silence above could come from distance alone.
  ASSERT_LT(Vec3::Distance(car_node->position(), piece.point->position()),
            Project::Game::PlayerBehaviour::kSelectDistance);
}

TEST_F(HintOnTheRoad, ALearntHintShowsNothingUntilTheSettingsAskForItAgain) {
  car->set_isActive(false);
  Frame();  // the run is over before any drift: nothing is learnt
  Project::Game::Progress(&prefs).SetDriftLearnt(true);
  car->set_isActive(true);
  // The first test sees HOLD within the same number of frames.
  for (int i = 0; i < 150; ++i) {
    Frame();
    EXPECT_EQ(hint->cue(), Cue::kNone);
  }
}

}  // namespace
