/*
 * Passes the car's run events on and keeps nothing but a reference to the menu, which must outlive
 * this object. The race hooks, the gem counter and a switch's TriggerOrder are optional: when one
 * is missing, its event is dropped.
 */
#include "ui/menu/menu_run_events.h"

#include "game/race/race_hooks.h"
#include "platform/scene/node.h"
#include "ui/hud/gem_manager.h"
#include "ui/hud/trigger_order.h"
#include "ui/menu/ui_manager.h"

namespace Project::UI {

void MenuRunEvents::TriggerPerfect(int count) {
  menu_.TriggerPerfect(count);
}

void MenuRunEvents::OpenOverPanel(int score) {
  menu_.OpenOverPanel(score);
}

void MenuRunEvents::SetRankActive(bool active) {
  // The hooks are read from the menu at each event, so hooks set or cleared during a run count
  // from the next event on.
  if (menu_.race) menu_.race->SetRankActive(active);
}

void MenuRunEvents::FinishResult() {
  if (menu_.race) menu_.race->FinishResult();
}

void MenuRunEvents::OverResult() {
  if (menu_.race) menu_.race->OverResult();
}

int MenuRunEvents::gem_value() const {
  const GemManager* gems = GemManager::instance();
  return gems ? gems->value() : 0;
}

void MenuRunEvents::set_gem_value(int value) {
  if (GemManager* gems = GemManager::instance()) gems->set_value(value);
}

void MenuRunEvents::TriggerOrderEnable(platform::Node& switch_node) {
  if (auto* order = switch_node.GetComponent<TriggerOrder>()) order->OnTriggleEnable();
}

}  // namespace Project::UI
