/*
 * Maps world units to view pixels for a camera and finds a scene's main camera. Both conversions
 * build a fresh mapping through view(), so a moved node or resized screen counts at once. While
 * enabled, the camera is registered with the render world, if there is one.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/detail/letterbox.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_world.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Searches depth first, a node before its children. An inactive node rules out its whole subtree;
// a disabled camera does not.
Camera* FirstEnabledCamera(const Node& node) {
  if (!node.active()) return nullptr;
  if (auto* camera = node.GetComponent<Camera>(); camera && camera->active_and_enabled()) return camera;
  for (const Node* child : node.children())
    if (Camera* found = FirstEnabledCamera(*child)) return found;
  return nullptr;
}

// How much taller than the widest view's shape the screen is: 1 for 9:16, 21/16 for 9:21.
float TallerThanWidest(Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1;
  const float widest = static_cast<float>(kViewAspectHeight) / kViewAspectWidth;
  return std::max(1.0f, screen.y / screen.x / widest);
}

}  // namespace

Camera* Camera::main(const Scene& scene) {
  if (const RenderWorld* world = scene.services().render) return world->main_camera();
  // Without a render world (logic tests) nothing registers, so look through the scene.
  for (const Node* root : scene.roots())
    if (Camera* found = FirstEnabledCamera(*root)) return found;
  return nullptr;
}

Vec2 Camera::screen_size() const {
  const RenderWorld* world = services().render;
  return world ? world->screen_size() : kHeadlessScreenSize;
}

OrthoView Camera::view() const {
  const Vec3 position = node().position();
  const Vec2 screen = screen_size();
  // At 720x1680 the factor is 1.3125, so size 5 gives half height 6.5625 and 128 pixels per unit,
  // as at 720x1280: the width shown stays the same.
  return {{position.x, position.y}, orthographic_size * TallerThanWidest(screen), screen};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  return view().WorldToScreen(world);
}
Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  return view().ScreenToWorld(screen);
}

void Camera::OnEnable() {
  world_ = services().render;
  if (world_) world_->AddCamera(*this);
}

void Camera::OnDisable() {
  // Uses the world kept since OnEnable, so the camera leaves the one it joined.
  if (world_) world_->RemoveCamera(*this);
  world_ = nullptr;
}

}  // namespace platform
