#pragma once
// Base of everything drawn in the world. While active and enabled it is registered with the
// scene's render world, which draws lower sorting orders first and, within one order, in the
// order the renderers were registered.
#include "platform/scene/component.h"

namespace platform {

class Painter;
class RenderWorld;

class WorldRenderer : public Component {
 public:
  int sorting_order = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  // Once per frame after the frame steps, for renderers that say they advance (effects that
  // live on over time). `simulate` is false when nothing is drawn, so they can skip their work.
  virtual bool advances() const { return false; }
  virtual void Advance(float /*dt*/, bool /*simulate*/) {}
  virtual void Draw(Painter& painter) = 0;

  RenderWorld* world_ = nullptr;  // the world it registered with while enabled
};

}  // namespace platform
