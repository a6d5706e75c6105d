// The ghost on the road: the player's best run on a road that comes back drives again beside the
// car, frame for frame where that run was, and takes nothing from the run it drives beside.
#include "game/cars/ghost_car.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/track/path.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "support/app/headless_game.h"

namespace ghost_car_test {

using Project::Game::GhostCar;
using Project::Game::PlayerBehaviour;

struct Pose {
  platform::Vec3 position;
  bool operator==(const Pose&) const = default;
};

// Where the car (and the ghost, when there is one) stood in each frame of the runs played.
struct Watched {
  std::vector<std::vector<Pose>> car, ghost;
  bool ghost_touches = false;
  bool ghost_shown = false;
  bool first_road = false;  // a run drove a new player's gentler road

  void operator()(drift_app::GameSession&) {
    const PlayerBehaviour* player = PlayerBehaviour::instance();
    if (!player || !player->isActive()) return;
    const GhostCar* ghost_car = GhostCar::instance();
    if (car.empty() || (started_ && !running_)) {
      car.emplace_back();
      ghost.emplace_back();
    }
    started_ = running_ = true;
    const Project::Game::Path* path = Project::Game::Path::instance();
    first_road = first_road || (path && path->first_road());
    car.back().push_back({player->node().position()});
    if (!ghost_car) return;
    const platform::Node& node = ghost_car->node();
    ghost.back().push_back({node.position()});
    ghost_touches =
        ghost_touches || node.GetComponent<platform::RigidBody>() || node.GetComponent<platform::Collider>();
    const auto* picture = node.GetComponent<platform::SpriteRenderer>();
    ghost_shown = picture && picture->enabled();
  }
  void RunEnded() { running_ = false; }

 private:
  bool started_ = false, running_ = false;
};

// Two runs of the autoplayer on one road: the second has the first as its ghost.
std::vector<nlohmann::json> TwoRuns(const test_support::HeadlessPlay& play, Watched& watched,
                                    bool ghosts_off = false) {
  test_support::HeadlessGame game(play);
  Project::Game::Progress(game.session().prefs.get()).SetGhostsOff(ghosts_off);
  std::size_t seen = 0;
  return game.Play(400, 2, [&](drift_app::GameSession& g) {
    if (game.runs().size() != seen) {
      seen = game.runs().size();
      watched.RunEnded();
    }
    watched(g);
  });
}

TEST(GhostCar, TheBestRunDrivesAgainBesideTheNextAndTakesNothingFromIt) {
  test_support::HeadlessPlay play;
  play.seed = 7;
  play.learnt_drift = true;
  Watched watched;
  const auto runs = TwoRuns(play, watched);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(watched.car.size(), 2u);
  EXPECT_TRUE(watched.ghost[0].empty()) << "no best on this road before the first run";
  ASSERT_FALSE(watched.ghost[1].empty());
  EXPECT_TRUE(watched.ghost_shown);
  EXPECT_FALSE(watched.ghost_touches);
  // The autoplayer drives the same road the same way: the ghost is where the car is, each frame.
  const std::size_t frames = std::min(watched.car[0].size(), watched.ghost[1].size());
  ASSERT_GT(frames, 100u);
  for (std::size_t i = 0; i < frames; ++i) ASSERT_EQ(watched.ghost[1][i], watched.car[0][i]) << "frame " << i;
  // Nothing of the second run changed for the ghost beside it.
  for (const char* field : {"score", "drifts", "perfect", "gems", "frames", "end"})
    EXPECT_EQ(runs[1][field], runs[0][field]) << field;
}

TEST(GhostCar, TheDaysRoadHasItsGhostAndTheSettingsCanTurnItOff) {
  test_support::HeadlessPlay play;
  play.daily = Project::Game::ParseDay("2027-03-04");
  Watched shown, hidden;
  TwoRuns(play, shown);
  ASSERT_EQ(shown.ghost.size(), 2u);
  EXPECT_FALSE(shown.ghost[1].empty()) << "a new player on the day's road meets their ghost too";
  EXPECT_TRUE(shown.ghost_shown);
  EXPECT_FALSE(shown.first_road) << "the day's road is the same for everyone";
  TwoRuns(play, hidden, true);
  ASSERT_EQ(hidden.ghost.size(), 2u);
  EXPECT_TRUE(hidden.ghost[1].empty()) << "with ghosts off, none is made";
}

}  // namespace ghost_car_test
