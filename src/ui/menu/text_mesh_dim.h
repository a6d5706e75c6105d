#pragma once
// Makes the interface text label on its node pulse: its opacity follows an editor-made curve
// over and over, about once a second, while the label keeps its own red, green and blue.
#include "platform/core/color.h"
#include "platform/core/curve.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class UiText;
}  // namespace platform

namespace Project::UI {

class TextMeshDim : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set: the opacity (0..1) over the time within one pulse.
  platform::Curve anim;

  // Time within the current pulse, in seconds.
  float t() const { return t_; }

  void Start() override;
  void Update() override;

  // A pulse ends at the first time past this.
  static constexpr float kPulseLength = 1.0f;

 private:
  platform::Ref<platform::UiText> text_;
  platform::Color color_;
  float t_ = 0;
};

}  // namespace Project::UI
