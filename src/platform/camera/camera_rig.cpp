/*
 * Moves the live virtual camera first and then reads its node's position back for the main camera,
 * so the view shows this frame's easing.
 */
#include "platform/camera/camera_rig.h"

#include <cmath>

#include "platform/camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

// Exponential easing: the same path whatever the frame rate.
Vec3 Damp(Vec3 current, Vec3 target, float damping, float dt) {
  // The negated test makes a NaN damping snap as well, instead of spreading into the position.
  if (!(damping > 0)) return target;
  // With damping 0.5 and dt 0.5 this is 1 - 1/e, so about 0.63 of the gap closes.
  const float t = 1 - std::exp(-dt / damping);
  return current + (target - current) * t;
}

}  // namespace

void CameraRig::AfterLateUpdate(Scene& scene, float dt) {
  VirtualCamera* virtual_camera = VirtualCamera::live(scene);
  if (!virtual_camera) return;
  Node& rig_node = virtual_camera->node();
  if (Node* target = virtual_camera->follow.get())
    rig_node.set_position(
        Damp(rig_node.position(),
             target->position() + virtual_camera->offset + target->up() * virtual_camera->lookahead,
             virtual_camera->damping, dt));

  Camera* main = Camera::main(scene);
  if (!main) return;
  virtual_camera->AdvanceShake(dt);
  // The shake goes into the main camera's position only; added to the rig node, it would feed into
  // the next frame's easing.
  const Vec3 view = rig_node.position() + virtual_camera->shake_offset();
  Node& main_node = main->node();
  main_node.set_position({view.x, view.y, main_node.position().z});
  main->orthographic_size = virtual_camera->orthographic_size;
}

}  // namespace platform
