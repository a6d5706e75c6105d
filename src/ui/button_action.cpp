/*
 * Ties a button to an action by name. One table maps names to functions that take the button's
 * node; Start hooks Run onto the Button of the same node, and Run looks the name up at each press.
 * Check reads the same table, so a new entry is accepted and listed without further changes.
 */
#include "ui/button_action.h"

#include <functional>
#include <map>

#include "game/load_scene.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"

namespace Project::UI {
namespace {

using Action = std::function<void(platform::Node& button)>;

void WithManager(void (UIManager::*call)()) {
  if (UIManager* ui = UIManager::instance()) (ui->*call)();
}

const std::map<std::string, Action>& Actions() {
  static const std::map<std::string, Action> actions{
      {"start", [](platform::Node&) { WithManager(&UIManager::OnButtonStart); }},
      {"restart", [](platform::Node&) { WithManager(&UIManager::OnButtonRestart); }},
      {"garage", [](platform::Node&) { WithManager(&UIManager::OpenInventory); }},
      {"menu",
       [](platform::Node& button) {
         // This action works only on a button whose node also carries a LoadScene; elsewhere the
         // press does nothing.
         if (auto* loader = button.GetComponent<Game::LoadScene>()) loader->LoadMenu();
       }},
  };
  return actions;
}

}  // namespace

bool ButtonAction::IsKnown(const std::string& action) { return Actions().count(action) > 0; }

std::string ButtonAction::Check(const std::string& action) {
  if (IsKnown(action)) return "";
  std::string names;
  // The map is sorted by key, so the list reads "garage, menu, restart, start".
  for (const auto& [name, _] : Actions()) names += (names.empty() ? "" : ", ") + name;
  return "must be one of " + names;
}

void ButtonAction::Start() {
  if (auto* button = node().GetComponent<platform::Button>()) button->add_listener([this] { Run(); });
}

void ButtonAction::Run() const {
  if (auto it = Actions().find(action); it != Actions().end()) it->second(node());
}

}  // namespace Project::UI
