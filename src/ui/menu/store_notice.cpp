/*
 * Copies the preference store's trouble text to the label on its own node, and shows the node that
 * shares its place only while that text is empty. Without a store the text counts as empty.
 */
#include "ui/menu/store_notice.h"

#include "platform/content/component_registry.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

void StoreNotice::LateUpdate() {
  const platform::PrefStore* prefs = services().prefs;
  auto* label = node().GetComponent<platform::UiText>();
  if (!label) return;
  const std::string trouble = prefs ? prefs->Trouble() : std::string();
  // This runs every frame, so the label and the other node are touched only on a change.
  if (label->text != trouble) label->text = trouble;
  if (platform::Node* other = shares_place_with.get(); other && other->active_self() != trouble.empty())
    other->SetActive(trouble.empty());
}

void StoreNotice::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<StoreNotice>("StoreNotice").Field("shares_place_with", &StoreNotice::shares_place_with);
}

}  // namespace Project::UI
