#pragma once
// Where the player car's run events land on the interface side: the menu's perfect text and
// game-over panel, the race (through the menu's race hooks), the gem counter
// and the drawing-order switches. The menu owns one and hands it to the car.
#include "game/cars/run_events.h"

namespace Project::UI {

class UIManager;

class MenuRunEvents final : public Game::RunEvents {
 public:
  explicit MenuRunEvents(UIManager& menu) : menu_(menu) {}

  void TriggerPerfect(int count) override;
  void OpenOverPanel(int score) override;

  void SetRankActive(bool active) override;
  void FinishResult() override;
  void OverResult() override;

  // Without a gem counter in the scene the balance reads 0 and writes are dropped.
  int gem_value() const override;
  void set_gem_value(int value) override;

  void TriggerOrderEnable(platform::Node& switch_node) override;

 private:
  UIManager& menu_;
};

}  // namespace Project::UI
