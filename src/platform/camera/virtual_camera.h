#pragma once
// A virtual camera: where the view wants to be and how wide it is. The camera rig moves the
// live one (the highest priority switched on) after its follow target and hands its place and
// size to the main camera.
#include <vector>

#include "platform/core/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace platform {

class VirtualCamera : public Component {
 public:
  // Half the visible height in world units.
  float orthographic_size = 5;
  // Without a target the node stays where content or animations put it.
  Ref<Node> follow;
  // Seconds in which about two thirds of the gap to the target closes; 0 snaps onto it.
  float damping = 0;
  Vec3 offset;
  // How far ahead of the target, along its heading (local +y), the view looks.
  float lookahead = 0;
  // Among those switched on, the highest wins; on a tie, the one switched on last.
  int priority = 10;

  void set_follow(Node* target) { follow = target; }

  // Shakes the view by up to `amplitude` world units, dying away over `seconds`; a new shake
  // replaces one under way.
  void Shake(float seconds, float amplitude);
  // Where the shake puts the view now, and its next step (the camera rig calls it each frame).
  Vec3 shake_offset() const;
  void AdvanceShake(float dt);

  // The virtual camera the scene is seen through, or null.
  static VirtualCamera* live(const Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Every virtual camera switched on, in the order they were switched on.
  static std::vector<VirtualCamera*>& switched_on();

  float shake_seconds_ = 0;
  float shake_left_ = 0;
  float shake_amplitude_ = 0;
};

}  // namespace platform
