/*
 * Goes through the scene's behaviours once to find the open panels, then closes at most one, so
 * with both open the settings panel takes a second call.
 */
#include "ui/menu/close_panel.h"

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "ui/garage/inventory.h"
#include "ui/menu/btn_setting.h"

namespace Project::UI {

bool CloseOpenPanel(const platform::Scene& scene) {
  Inventory* garage = nullptr;
  BtnSetting* settings = nullptr;
  scene.ForEachBehaviour([&](platform::Behaviour& b) {
    if (!b.node().active()) return;
    if (auto* g = dynamic_cast<Inventory*>(&b)) garage = g;
    if (auto* s = dynamic_cast<BtnSetting*>(&b); s && s->is_open()) settings = s;
  });
  if (garage) {
    garage->Close();
  } else if (settings) {
    // OnBtnClick rather than OnBtnClose, so that the panel's open flag flips too.
    settings->OnBtnClick();
  }
  return garage || settings;
}

}  // namespace Project::UI
