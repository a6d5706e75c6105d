#pragma once
// The best run on this road driven again beside the player's: a translucent copy of the player's
// car, touching nothing, at the pose the ghost's track gives for the frame the player's run is at.
// It waits at the start until the run starts, and drives its whole run however the player's ends.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace Project::Game {

class GhostTrack;

class GhostCar : public platform::Behaviour {
 public:
  static constexpr float kOpacity = 0.45f;

  // The scene's ghost; none on a road without one.
  static GhostCar* instance() { return instance_.get(); }

  // The track it drives; not owned: the session that made it outlives the scene.
  const GhostTrack* track = nullptr;

  // Shown or hidden at once (the settings' switch).
  void Show(bool shown);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Place(long frame);

  long run_frame_ = 0;
  bool started_ = false;

  static thread_local platform::Ref<GhostCar> instance_;
};

}  // namespace Project::Game
