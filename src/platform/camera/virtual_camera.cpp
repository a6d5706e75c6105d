#include "platform/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<VirtualCamera*>& VirtualCamera::switched_on() {
  // Each thread's scenes have their own (replays checked side by side).
  thread_local std::vector<VirtualCamera*> cameras;
  return cameras;
}

void VirtualCamera::OnEnable() {
  switched_on().push_back(this);
}

void VirtualCamera::OnDisable() {
  // The list holds bare pointers, so a camera must leave it before it is destroyed.
  std::erase(switched_on(), this);
}

VirtualCamera* VirtualCamera::live(const Scene& scene) {
  VirtualCamera* best = nullptr;
  // The list is in switch-on order, so >= lets the later of two equals win.
  for (VirtualCamera* camera : switched_on())
    if (&camera->scene() == &scene && (!best || camera->priority >= best->priority)) best = camera;
  return best;
}

void VirtualCamera::Shake(float seconds, float amplitude) {
  // Zero, negative and NaN lengths all become 0, which shake_offset returns on before it divides
  // by shake_seconds_.
  shake_seconds_ = shake_left_ = seconds > 0 ? seconds : 0;
  shake_amplitude_ = amplitude;
}

Vec3 VirtualCamera::shake_offset() const {
  if (shake_left_ <= 0) return {};
  // Two unrelated wobbles, so the view jolts about rather than circling; the same every time.
  const float t = shake_seconds_ - shake_left_;
  // Fades in a straight line: amplitude 0.4 with 0.5 of 2 seconds left gives 0.1.
  const float strength = shake_amplitude_ * shake_left_ / shake_seconds_;
  return {strength * std::sin(t * 97.0f), strength * std::cos(t * 71.0f), 0};
}

void VirtualCamera::AdvanceShake(float dt) {
  if (shake_left_ > 0) shake_left_ = std::max(0.0f, shake_left_ - dt);
}

}  // namespace platform
