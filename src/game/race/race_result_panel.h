#pragma once
// What the live ranking hands the race's result panels: the finishers in place order at the
// finish line, or the completed share at a crash. The interface's result panel implements it
// and publishes itself as it wakes; without one the ranking says so and shows nothing.
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace Project::Game {

class RaceResultPanel {
 public:
  virtual ~RaceResultPanel() = default;

  // The scene's result panel; absent once the node that holds it has been destroyed.
  static RaceResultPanel* current() { return host_ ? panel_ : nullptr; }

  // One finisher, in finishing order; then the finish list is shown and awarded.
  virtual void AddToListResult(std::shared_ptr<platform::Sprite> sprite, std::string pname) = 0;
  virtual void ShowFinish() = 0;
  // The crash: `value` is the completed share of the course in whole percent.
  virtual void ShowOver(int value) = 0;

 protected:
  void PublishAsCurrent(platform::Component& host) {
    panel_ = this;
    host_ = &host;
  }

 private:
  static inline RaceResultPanel* panel_ = nullptr;
  static inline platform::Ref<platform::Component> host_;
};

}  // namespace Project::Game
