#pragma once
// The built-in player for demos and tests. It sees what a player sees (the car, the drift
// points, their markers and the road ahead, the buttons on screen) and answers with the finger:
// it switches the menu's mode toggle to the mode it was asked to play, presses the start and
// restart buttons, holds when a drift point comes alongside, and lets go when straightening now
// would bring the car onto the middle of the road after the turn. It never moves the car itself.
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/input/pointer_sample.h"

namespace platform {
class Engine;
class Node;
class Scene;
}  // namespace platform

namespace Project::Game {
class PlayerBehaviour;
}

namespace drift_app {

class Autoplayer : public platform::InputDriver {
 public:
  explicit Autoplayer(platform::Engine& engine) : engine_(engine) {}

  platform::PointerSample Sample(long frame) override;

  // Stops pressing restart once this many runs have ended (0: keep playing).
  void set_run_limit(int runs) { run_limit_ = runs; }
  void RunEnded() { ++runs_ended_; }
  // The mode to play; none plays the one the menu shows.
  void set_mode(std::optional<GameMode> mode) { mode_ = mode; }

 private:
  platform::PointerSample Drive(platform::Scene& scene, Project::Game::PlayerBehaviour& car);
  // A press on the active button wired to `action`, one frame down and one up.
  bool PressButton(platform::Scene& scene, const std::string& action, platform::PointerSample& out);
  // Clicks the menu's mode toggle when it shows the other mode.
  bool SwitchMode(platform::PointerSample& out);
  bool Press(const platform::Node& control, platform::PointerSample& out);
  // Whether letting go now would leave the car nearer the middle of the road than letting go
  // a frame later.
  bool ReleaseNow(const Project::Game::PlayerBehaviour& car, const platform::Node& point);

  platform::Engine& engine_;
  std::optional<GameMode> mode_;
  int run_limit_ = 0;
  int runs_ended_ = 0;
  bool holding_ = false;
  bool pressing_button_ = false;
  platform::Vec2 button_position_;
  float hold_time_ = 0;
  float last_offset_ = 1e9f;
  float wait_ = 0;
};

}  // namespace drift_app
