#pragma once
// A finished daily run goes to the board: the run report hands its code here, it waits in the
// player's progress (a short queue, so a run made offline is sent later) and goes at once when the
// score service is there (ui/board/board_service.h). Only a session with a service queues anything
// (a session playing a run's code back, someone's run, has none: game_session.cpp), and only runs
// on a day's road.
#include <string_view>

#include "app/road_plan.h"

namespace platform {
struct Services;
}

namespace drift_app {

void HandToBoard(const RoadPlan& roads, bool race, int score, std::string_view code,
                 const platform::Services& services);

}  // namespace drift_app
