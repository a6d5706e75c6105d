/*
 * Fills a component registry with the interface's behaviour types, so that the type names written
 * in scenes and templates can be matched to C++ classes. Most classes register themselves through
 * their own static RegisterType, which is where their editor-set fields are described; the others
 * are added here under a name alone. The registry has to be filled before content that uses these
 * types is loaded, since a type name it does not know stops the load.
 */
#include "ui/ui_types.h"

#include "platform/content/component_registry.h"
#include "ui/board/board_row.h"
#include "ui/board/board_screen.h"
#include "ui/board/board_service.h"
#include "ui/board/name_card.h"
#include "ui/garage/inventory.h"
#include "ui/hud/drift_hint.h"
#include "ui/hud/gem_manager.h"
#include "ui/hud/live_score.h"
#include "ui/hud/speed_streaks.h"
#include "ui/hud/trigger_order.h"
#include "ui/menu/btn_setting.h"
#include "ui/menu/button_action.h"
#include "ui/menu/daily_card.h"
#include "ui/menu/pause_card.h"
#include "ui/menu/share_button.h"
#include "ui/menu/store_notice.h"
#include "ui/menu/text_mesh_dim.h"
#include "ui/menu/ui_manager.h"
#include "ui/menu/watch_card.h"
#include "ui/race/race_result.h"

namespace Project::UI {

void RegisterInterfaceTypes(platform::ComponentRegistry& registry) {
  UIManager::RegisterType(registry);
  GemManager::RegisterType(registry);
  PauseCard::RegisterType(registry);
  // The string is the name content files use, so renaming it here means renaming it in them too.
  registry.Add<LiveScore>("LiveScore");
  registry.Add<DriftHint>("DriftHint");
  registry.Add<SpeedStreaks>("SpeedStreaks");
  StoreNotice::RegisterType(registry);
  TextMeshDim::RegisterType(registry);
  TriggerOrder::RegisterType(registry);
  ButtonAction::RegisterType(registry);
  DailyCard::RegisterType(registry);
  Inventory::RegisterType(registry);
  BtnSetting::RegisterType(registry);
  RaceResult::RegisterType(registry);
  ShareButton::RegisterType(registry);
  WatchCard::RegisterType(registry);
  registry.Add<BoardService>("BoardService");
  BoardScreen::RegisterType(registry);
  BoardRow::RegisterType(registry);
  NameCard::RegisterType(registry);
}

}  // namespace Project::UI
