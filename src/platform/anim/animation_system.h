#pragma once
// Runs every animator that is switched on, once a frame after the frame steps and routines.
// It must outlive the scenes whose services name it: their animators sign off with it.
#include <vector>

#include "platform/loop/engine_system.h"

namespace platform {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  // Animators call these as they are switched on and off.
  void Register(Animator& animator);
  void Unregister(Animator& animator);

  void AfterUpdate(Scene& scene, float dt) override;

 private:
  // Animators switched off mid-frame leave a null slot until the end of the pass, so
  // animations that switch nodes off or on can run safely inside it.
  std::vector<Animator*> animators_;
};

}  // namespace platform
