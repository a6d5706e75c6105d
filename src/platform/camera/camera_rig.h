#pragma once
// Drives the main camera from the live virtual camera, after the late steps and before
// drawing: the virtual camera eases towards its follow target, then the main camera takes
// its x and y (keeping its own z; a shake moves it about them) and its orthographic size.
#include "platform/loop/engine_system.h"

namespace platform {

class CameraRig : public EngineSystem {
 public:
  void AfterLateUpdate(Scene& scene, float dt) override;
};

}  // namespace platform
