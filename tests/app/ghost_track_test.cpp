// The ghost's track: the best run's code replayed in a session of its own gives the car's pose in
// every game frame of that run, exactly where the car was when it was played.
#include <gtest/gtest.h>

#include <vector>

#include "app/ghost_replay.h"
#include "game/cars/player_behaviour.h"
#include "platform/scene/node.h"
#include "support/app/headless_game.h"

namespace ghost_track_test {

using Project::Game::GhostPose;

TEST(GhostTrack, IsTheCarsPoseInEveryFrameOfTheRunItDrivesAgain) {
  test_support::HeadlessPlay play;
  play.seed = 12;
  test_support::HeadlessGame game(play);
  std::vector<GhostPose> played;
  const auto& runs = game.Play(150, 1, [&](drift_app::GameSession& g) {
    const auto* car = Project::Game::PlayerBehaviour::instance();
    if (car && car->isActive() && g.engine->services().time.frame_delta > 0)
      played.push_back({car->node().position(), car->node().rotation().EulerZ(), car->drifting()});
  });
  ASSERT_EQ(runs.size(), 1u);
  std::string error;
  const auto ghost = drift_app::GhostOfCode(runs.front()["code"].get<std::string>(), error);
  ASSERT_TRUE(ghost) << error;
  ASSERT_EQ(ghost->frames(), static_cast<long>(played.size()));
  // The frame of a crash takes the car away: its pose before that is the ghost's last.
  EXPECT_EQ(ghost->frames() + 1, runs.front()["frames"].get<long>());
  long drifting = 0;
  for (long frame = 0; frame < ghost->frames(); ++frame) {
    const GhostPose& pose = *ghost->At(frame);
    const GhostPose& was = played[static_cast<std::size_t>(frame)];
    ASSERT_EQ(pose.position, was.position) << "frame " << frame;
    ASSERT_EQ(pose.heading, was.heading) << "frame " << frame;
    ASSERT_EQ(pose.drifting, was.drifting) << "frame " << frame;
    drifting += pose.drifting;
  }
  EXPECT_GT(drifting, 0);
  EXPECT_LT(drifting, ghost->frames());
  // Before the run it waits at the start; after its end it stays where the run ended.
  EXPECT_EQ(ghost->At(-5), ghost->At(0));
  EXPECT_EQ(ghost->At(ghost->frames() + 1000), ghost->At(ghost->frames() - 1));
}

TEST(GhostTrack, NoneForACodeThatDoesNotReplay) {
  std::string error;
  EXPECT_FALSE(drift_app::GhostOfCode("AQ-not-a-run", error));
  EXPECT_NE(error.find("run code"), std::string::npos) << error;
  EXPECT_EQ(Project::Game::GhostTrack().At(0), nullptr);
}

}  // namespace ghost_track_test
