#pragma once
// A player on their first run, for measuring what the screen teaches: it knows only what the
// drift hint says ("HOLD", "LET GO") and acts on it a person's reaction later, each press and
// each release off by a random error of its own (seeded, so a run can be played again). It
// never looks at the road, the drift points or the heading.
#include <optional>

#include "app/car_driver.h"
#include "platform/core/random.h"
#include "platform/scene/ref.h"

namespace Project::UI {
class DriftHint;
}

namespace drift_app {

class NewcomerDriver final : public CarDriver {
 public:
  // How late the player acts on what the hint says, and the spread of each edge around it.
  static constexpr float kDefaultReactionSeconds = 0.25f;
  static constexpr float kEdgeErrorSeconds = 0.06f;
  // A player told nothing for this long while holding lets go.
  static constexpr float kGiveUpSeconds = 3.0f;

  NewcomerDriver(float reaction_seconds, unsigned long long seed)
      : reaction_(reaction_seconds), random_(seed) {}

  bool Held(platform::Scene& scene, const Project::Game::PlayerBehaviour& car, float dt) override;
  void Reset() override;

 private:
  const Project::UI::DriftHint* Hint(platform::Scene& scene);
  // When an edge seen now will be made: the reaction and its error, never before now.
  float EdgeDelay();

  float reaction_;
  platform::Random random_;
  platform::Ref<const Project::UI::DriftHint> hint_;
  bool holding_ = false;
  bool heard_ = false;            // the word now shown has been acted on (or is being)
  std::optional<float> edge_in_;  // the pending press or release, seconds from now
  float held_for_ = 0;
};

}  // namespace drift_app
