#pragma once
// The built-in player for demos and tests. It answers what is on screen with the finger: it
// switches the menu's mode toggle to the mode it was asked to play, presses the start and
// restart buttons, and leaves the run itself to its driver: the expert, which reads the road
// (expert_driver.h), or the newcomer, which reads only the drift hint (newcomer_driver.h). It
// never moves the car itself.
#include <memory>
#include <optional>
#include <string>

#include "app/car_driver.h"
#include "app/options.h"
#include "platform/input/pointer_sample.h"

namespace platform {
class Engine;
class Node;
class Scene;
}  // namespace platform

namespace drift_app {

class Autoplayer : public platform::InputDriver {
 public:
  Autoplayer(platform::Engine& engine, std::unique_ptr<CarDriver> driver)
      : engine_(engine), driver_(std::move(driver)) {}

  platform::PointerSample Sample(long frame) override;

  // Stops pressing restart once this many runs have ended (0: keep playing).
  void set_run_limit(int runs) { run_limit_ = runs; }
  void RunEnded() { ++runs_ended_; }
  // The mode to play; none plays the one the menu shows.
  void set_mode(std::optional<GameMode> mode) { mode_ = mode; }

 private:
  // A press on the active button wired to `action`, one frame down and one up.
  bool PressButton(platform::Scene& scene, const std::string& action, platform::PointerSample& out);
  // Clicks the menu's mode toggle when it shows the other mode.
  bool SwitchMode(platform::PointerSample& out);
  bool Press(const platform::Node& control, platform::PointerSample& out);

  platform::Engine& engine_;
  std::unique_ptr<CarDriver> driver_;
  std::optional<GameMode> mode_;
  int run_limit_ = 0;
  int runs_ended_ = 0;
  bool pressing_button_ = false;
  platform::Vec2 button_position_;
  float wait_ = 0;
};

}  // namespace drift_app
