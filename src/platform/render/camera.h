#pragma once
// The main camera: orthographic, looking down the z axis at its node's position.
#include "platform/core/color.h"
#include "platform/core/vec2.h"
#include "platform/core/vec3.h"
#include "platform/render/detail/ortho_view.h"
#include "platform/scene/component.h"

namespace platform {

class RenderWorld;

class Camera : public Component {
 public:
  // Half the visible height in world units on the widest view (9:16); a taller view shows the
  // same width and more above and below.
  float orthographic_size = 5;
  Color background{0.2f, 0.2f, 0.25f, 1};

  // The scene's main camera (the first enabled one), or null.
  static Camera* main(const Scene& scene);

  // Screen in pixels, y up from the bottom-left corner; uses the render world's screen size.
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 screen_size() const;
  // The mapping both conversions use, as it stands now.
  OrthoView view() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderWorld* world_ = nullptr;  // the world it registered with while enabled
};

}  // namespace platform
