#include "platform/camera/virtual_camera.h"

#include <algorithm>

namespace platform {

std::vector<VirtualCamera*>& VirtualCamera::switched_on() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

void VirtualCamera::OnEnable() {
  switched_on().push_back(this);
}

void VirtualCamera::OnDisable() {
  std::erase(switched_on(), this);
}

VirtualCamera* VirtualCamera::live(const Scene& scene) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : switched_on())
    if (&camera->scene() == &scene && (!best || camera->priority >= best->priority)) best = camera;
  return best;
}

}  // namespace platform
