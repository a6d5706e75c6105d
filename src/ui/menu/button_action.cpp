/*
 * Ties the action names used in content to calls on the interface. One table serves both ends:
 * Check tests a name against it when the field is filled from content, and Run looks the name up
 * when the button is pressed. An action finds its target through a singleton, through a component
 * on the button's own node, or by climbing from the button to the panel around it. Buttons of the
 * last kind work only when they sit on or beneath their panel's node.
 */
#include "ui/menu/button_action.h"

#include <functional>
#include <map>

#include "game/support/load_scene.h"
#include "platform/content/component_registry.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/services.h"
#include "platform/ui/button.h"
#include "ui/board/board_row.h"
#include "ui/board/board_screen.h"
#include "ui/board/board_service.h"
#include "ui/board/name_card.h"
#include "ui/garage/inventory.h"
#include "ui/menu/btn_setting.h"
#include "ui/menu/pause_card.h"
#include "ui/menu/share_button.h"
#include "ui/menu/ui_manager.h"
#include "ui/menu/watch_card.h"

namespace Project::UI {
namespace {

using Action = std::function<void(platform::Node& button)>;

// Takes the method and looks the instance up at the press, so the table, which is built once,
// holds no pointer to a manager that has since gone.
void WithManager(void (UIManager::*call)()) {
  if (UIManager* ui = UIManager::instance()) (ui->*call)();
}

// The panel the button sits in: the behaviour on its node or on its nearest ancestor.
void WithBoard(void (BoardScreen::*call)()) {
  if (BoardScreen* board = BoardScreen::instance()) (board->*call)();
}

// Panel is deduced from the method passed in, so a table entry also names the type to search for:
// &PauseCard::Resume looks for a PauseCard. If the climb reaches the root without finding one, the
// press does nothing.
template <class Panel>
void WithPanel(platform::Node& button, void (Panel::*call)()) {
  for (platform::Node* at = &button; at; at = at->parent()) {
    if (Panel* panel = at->GetComponent<Panel>()) {
      (panel->*call)();
      // Without this return an outer panel of the same type would get the call as well.
      return;
    }
  }
}

// Built on the first call and kept until the program ends. The lambdas capture nothing, so the
// entries stay valid from scene to scene. A new action needs only a new entry here: IsKnown, Check
// and Run all read this table.
const std::map<std::string, Action>& Actions() {
  static const std::map<std::string, Action> actions{
      {"start", [](platform::Node&) { WithManager(&UIManager::OnButtonStart); }},
      {"restart", [](platform::Node&) { WithManager(&UIManager::OnButtonRestart); }},
      {"daily", [](platform::Node&) { WithManager(&UIManager::OnButtonDaily); }},
      {"garage", [](platform::Node&) { WithManager(&UIManager::OpenInventory); }},
      {"menu",
       [](platform::Node& button) {
         // Looked up on the button's own node, without the climb that WithPanel makes.
         if (auto* loader = button.GetComponent<Game::LoadScene>()) loader->LoadMenu();
       }},
      {"garage_close", [](platform::Node& button) { WithPanel(button, &Inventory::Close); }},
      {"unlock_random", [](platform::Node& button) { WithPanel(button, &Inventory::AskToUnlockRandom); }},
      {"settings", [](platform::Node& button) { WithPanel(button, &BtnSetting::OnBtnClick); }},
      {"sound", [](platform::Node& button) { WithPanel(button, &BtnSetting::OnBtnAudioClick); }},
      {"vibration", [](platform::Node& button) { WithPanel(button, &BtnSetting::OnBtnHapticClick); }},
      {"ghost", [](platform::Node& button) { WithPanel(button, &BtnSetting::OnBtnGhostClick); }},
      {"hint_again", [](platform::Node&) { WithManager(&UIManager::ShowHintAgain); }},
      {"resume", [](platform::Node& button) { WithPanel(button, &PauseCard::Resume); }},
      {"pause_restart", [](platform::Node& button) { WithPanel(button, &PauseCard::Restart); }},
      {"share", [](platform::Node& button) { WithPanel(button, &ShareButton::Share); }},
      {"race_it", [](platform::Node& button) { WithPanel(button, &WatchCard::RaceIt); }},
      {"watch_menu", [](platform::Node& button) { WithPanel(button, &WatchCard::Leave); }},
      {"board", [](platform::Node&) { WithBoard(&BoardScreen::Open); }},
      {"board_close", [](platform::Node&) { WithBoard(&BoardScreen::Close); }},
      {"board_top", [](platform::Node&) { WithBoard(&BoardScreen::ShowTop); }},
      {"board_around", [](platform::Node&) { WithBoard(&BoardScreen::ShowAround); }},
      {"board_watch", [](platform::Node& button) { WithPanel(button, &BoardRow::Watch); }},
      {"board_race", [](platform::Node& button) { WithPanel(button, &BoardRow::Race); }},
      {"name", [](platform::Node&) { WithBoard(&BoardScreen::OpenNameCard); }},
      {"name_ok", [](platform::Node& button) { WithPanel(button, &NameCard::Accept); }},
      {"name_cancel", [](platform::Node& button) { WithPanel(button, &NameCard::Cancel); }},
  };
  return actions;
}

}  // namespace

bool ButtonAction::IsKnown(const std::string& action) {
  return Actions().count(action) > 0;
}

std::string ButtonAction::Check(const std::string& action) {
  if (IsKnown(action)) return "";
  std::string names;
  // The comma goes before each name but the first, since names is empty only then. The map is
  // sorted, so the message begins "must be one of board, board_around, board_close".
  for (const auto& [name, _] : Actions()) names += (names.empty() ? "" : ", ") + name;
  return "must be one of " + names;
}

void ButtonAction::Start() {
  // Run reads action at the press, so a later change to the field changes what the button does.
  // The test for "board" below is made only once, here.
  if (auto* button = node().GetComponent<platform::Button>()) button->add_listener([this] { Run(); });
  if (action == "board") ShowOnceTheBoardIsThere();
}

// A board's button waits, hidden, for the score service to be found: a site served without one
// shows none.
void ButtonAction::ShowOnceTheBoardIsThere() {
  BoardService* service = BoardService::instance();
  // A service found before this button started leaves it visible, and no connection is needed.
  // With no service at all the button is hidden, and nothing here shows it again.
  if (service && service->found()) return;
  node().SetActive(false);
  // The node has just been switched off, so the signal has to reach this component while its node
  // is inactive.
  if (service) service->service_found.Connect(*this, [this] { node().SetActive(true); });
}

void ButtonAction::Run() const {
  // The click comes before the lookup, so a name missing from the table still clicks and then does
  // nothing.
  WithManager(&UIManager::PlayClick);
  if (auto it = Actions().find(action); it != Actions().end()) it->second(node());
}

void ButtonAction::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<ButtonAction>("ButtonAction")
      .Field("action", &ButtonAction::action, platform::Required, &ButtonAction::Check);
}

}  // namespace Project::UI
