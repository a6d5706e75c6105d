#pragma once
// Which road each scene of a session is built on. A seed fixes a road: the track generator, the
// rivals and what is only cosmetic each draw from a stream of their own derived from it, so the
// road is the same whatever the player presses. A session on a given road (a --seed, a day's road,
// the road of a shared run) builds every scene, each restart, on that road again; otherwise each
// scene gets a new road, the first on the session's seed and the rest drawn from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/support/daily_road.h"
#include "platform/core/random.h"

namespace Project::Game {
class Progress;
}

namespace drift_app {

struct Road {
  std::uint64_t seed = 1;
  std::optional<Project::Game::Day> day;  // the daily road of that day
};

class RoadPlan {
 public:
  static RoadPlan Fixed(Road road);
  static RoadPlan Daily(Project::Game::Day day);
  static RoadPlan Fresh(std::uint64_t first_seed);

  // The road of the scene about to be built: a session on no given road plays the day's road
  // while the player's menu is on it (`daily`), else a new one.
  const Road& Next(std::optional<Project::Game::Day> daily = std::nullopt);
  // The road of the scene built last.
  const Road& current() const { return current_; }
  bool fixed() const { return fixed_; }

 private:
  RoadPlan(Road first, bool fixed)
      : current_(first), fixed_(fixed), first_seed_(first.seed), fresh_(first.seed) {}

  Road current_;
  bool first_ = true;
  bool fixed_;
  std::uint64_t first_seed_;
  platform::Random fresh_;  // the seeds of a session that asked for no road
};

// Whether a player can come back to the road and race their best on it as a ghost: a day's road,
// or a road chosen by its seed.
bool RoadComesBack(const RoadPlan& roads);

// Keeps the run as the best on its road, with its code, where the road comes back; a race keeps
// none.
void KeepBestRun(const RoadPlan& roads, bool race, int score, std::string_view code,
                 Project::Game::Progress& progress);

// A seed a page's script reads exactly: below 2^53.
std::uint64_t ScriptSafeSeed(std::uint64_t bits);

}  // namespace drift_app
