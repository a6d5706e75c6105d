/*
 * Lets through only finished daily runs that have a code, in a session with a service.
 */
#include "app/board_hand_off.h"

#include "game/progress/progress.h"
#include "platform/scene/services.h"
#include "ui/board/board_service.h"

namespace drift_app {

void HandToBoard(const RoadPlan& roads, bool race, int score, std::string_view code,
                 const platform::Services& services) {
  const auto& day = roads.current().day;
  if (!services.net || race || !day || code.empty()) return;
  // Saved before sending, so without a board instance the run still waits in the queue.
  Project::Game::Progress(services.prefs).QueueRun(*day, score, code);
  if (auto* board = Project::UI::BoardService::instance()) board->SendQueued();
}

}  // namespace drift_app
