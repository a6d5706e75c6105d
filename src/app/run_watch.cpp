/*
 * Puts a recorder and a report among the engine's systems, recorder first, and takes both out in
 * reverse while the two members still exist.
 */
#include "app/run_watch.h"

#include "app/game_session.h"
#include "platform/loop/engine.h"

namespace drift_app {

RunWatch::RunWatch(GameSession& g, std::FILE* out, RunReport::Style style)
    : engine_(*g.engine),
      recorder_(g.input, engine_.services(), g.roads),
      report_(engine_, g.roads, out, style, &recorder_) {
  engine_.AddSystem(recorder_);
  engine_.AddSystem(report_);
}

RunWatch::~RunWatch() {
  engine_.RemoveSystem(report_);
  engine_.RemoveSystem(recorder_);
}

}  // namespace drift_app
