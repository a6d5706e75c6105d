/*
 * Sets the virtual camera's menu zoom, doing nothing on a node without such a camera.
 */
#include "game/cars/cm_cam.h"

#include "platform/camera/virtual_camera.h"
#include "platform/scene/node.h"

namespace Project::Game {

void CM_cam::SetDefaultView() {
  if (auto* camera = node().GetComponent<platform::VirtualCamera>()) camera->orthographic_size = kDefaultSize;
}

}  // namespace Project::Game
