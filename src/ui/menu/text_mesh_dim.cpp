/*
 * Drives a label's opacity from a curve: Start finds the label and keeps its tint, and Update
 * moves the pulse's clock on and writes that tint back with a new alpha.
 */
#include "ui/menu/text_mesh_dim.h"

#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

void TextMeshDim::Start() {
  text_ = node().GetComponent<platform::UiText>();
  if (!text_) {
    platform::LogNotice("the pulsing label \"" + node().name() +
                        "\" has no text label on its node; it stays as it is");
    return;
  }
  // Read once, so a tint set on the label later is overwritten.
  color_ = text_->tint;
}

void TextMeshDim::Update() {
  if (!text_) return;
  // Exactly the pulse's length still belongs to this pulse.
  if (t_ > kPulseLength) t_ = 0;
  // The step follows the reset, so the curve can be read just past the end: 0.99 plus 0.02 reads
  // it at 1.01.
  t_ += scene().time().frame_delta;
  color_.a = anim.Evaluate(t_);
  text_->tint = color_;
}

void TextMeshDim::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<TextMeshDim>("TextMeshDim").Field("anim", &TextMeshDim::anim, platform::Required);
}

}  // namespace Project::UI
