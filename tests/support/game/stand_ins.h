#pragma once
// Stand-ins for the interface in the game's own tests, so that the game's fixtures need none of
// ui/: what the player's car tells the menu and the gem counter, and what the live ranking tells
// the result panels, written down as it is heard.
#include <vector>

#include "game/cars/player_behaviour.h"
#include "game/race/ranking.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"

namespace test_support {

// In place of the menu and the gem counter.
class StandInMenu : public platform::Behaviour {
 public:
  std::vector<int> perfect_counts;
  std::vector<int> over_panel_scores;
  std::vector<bool> over_touched;  // whether the player touched the screen in each run
  int gems = 0;
  std::vector<platform::Node*> order_switches;

  void ListenTo(Project::Game::PlayerBehaviour& car) {
    car.perfect_passed.Connect(*this, [this](int count) { perfect_counts.push_back(count); });
    car.solo_over.Connect(*this, [this](int score, bool touched) {
      over_panel_scores.push_back(score);
      over_touched.push_back(touched);
    });
    car.gem_collected.Connect(*this, [this] { ++gems; });
    car.order_switch_passed.Connect(*this, [this](platform::Node& node) { order_switches.push_back(&node); });
  }
};

// In place of the race's result panels.
class StandInResultPanel : public platform::Behaviour {
 public:
  std::vector<std::vector<Project::Game::RankedCar>> finishes;
  std::vector<int> completed_shares;

  void ListenTo(Project::Game::Ranking& ranking) {
    ranking.finished.Connect(*this, [this](const auto& order) { finishes.push_back(order); });
    ranking.over.Connect(*this, [this](int completed) { completed_shares.push_back(completed); });
  }
};

}  // namespace test_support
