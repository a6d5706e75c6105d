#pragma once
// What the player's car tells the interface side when the run changes: a perfect pass, the
// end of a run, a gem, a drawing-order switch. The interface code implements it and hands it
// to the car (PlayerBehaviour::run_events); without one these events change nothing there.
namespace platform {
class Node;
}

namespace Project::Game {

class RunEvents {
 public:
  virtual ~RunEvents() = default;

  // Menus: the perfect-pass text with the streak's count (1 for the first), and the solo
  // game-over panel with the run's score (it also stores a better high score).
  virtual void TriggerPerfect(int count) = 0;
  virtual void OpenOverPanel(int score) = 0;

  // The live ranking of a race: switched off at a crash; the finish and the race over
  // hand its places to the result panels.
  virtual void SetRankActive(bool active) = 0;
  virtual void FinishResult() = 0;
  virtual void OverResult() = 0;

  // The gem counter; setting it stores the count and updates the labels.
  virtual int gem_value() const = 0;
  virtual void set_gem_value(int value) = 0;

  // A drawing-order switch was passed: its TriggerOrder hides and shows its nodes.
  virtual void TriggerOrderEnable(platform::Node& switch_node) = 0;
};

}  // namespace Project::Game
