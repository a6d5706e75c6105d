/*
 * Passes calls on to the interface: to the menu, to that menu's race part, to the gem counter or
 * to a TriggerOrder on the given node. Calls whose race part, counter or component is absent are
 * dropped.
 */
#include "ui/car_events.h"

#include "game/race/race_hooks.h"
#include "platform/scene/node.h"
#include "ui/gem_manager.h"
#include "ui/trigger_order.h"
#include "ui/ui_manager.h"

namespace Project::UI {

void CarEvents::TriggerPerfect(int count) {
  menu_.TriggerPerfect(count);
}

void CarEvents::OpenOverPanel(int score) {
  menu_.OpenOverPanel(score);
}

const platform::AudioMixer* CarEvents::mixer() const {
  return menu_.mixer();
}

void CarEvents::SetRankActive(bool active) {
  if (menu_.race) menu_.race->SetRankActive(active);
}

void CarEvents::FinishResult() {
  if (menu_.race) menu_.race->FinishResult();
}

void CarEvents::OverResult() {
  if (menu_.race) menu_.race->OverResult();
}

int CarEvents::gem_value() const {
  // Looked up on each call because the counter can vanish with its node; the balance then reads as
  // 0.
  const GemManager* gems = GemManager::instance();
  return gems ? gems->value() : 0;
}

void CarEvents::set_gem_value(int value) {
  if (GemManager* gems = GemManager::instance()) gems->set_value(value);
}

void CarEvents::TriggerOrderEnable(platform::Node& switch_node) {
  if (auto* order = switch_node.GetComponent<TriggerOrder>()) order->OnTriggleEnable();
}

}  // namespace Project::UI
