#include "ui/menu/store_notice.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

void StoreNotice::LateUpdate() {
  const platform::PrefStore* prefs = services().prefs;
  auto* label = node().GetComponent<platform::UiText>();
  if (!label) return;
  const std::string trouble = prefs ? prefs->Trouble() : std::string();
  if (label->text != trouble) label->text = trouble;
}

}  // namespace Project::UI
