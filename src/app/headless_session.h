#pragma once
// A session on a simulated display, 1/fps seconds a turn: tests, the demo, a replayed
// recording, and the reports of --summary. It ends when its time (or the recording, or the
// runs asked for) is used up.
#include <optional>

#include "app/game_session.h"
#include "app/input_tape.h"
#include "app/run_report.h"
#include "platform/loop/frame_driver.h"

namespace drift_app {

// How long a headless session plays when --seconds does not say: until its runs are over when
// the autoplayer plays them, until the tape ends for a replay, and otherwise a minute.
std::optional<double> HeadlessSeconds(const Options& o, bool replay);

// After every frame: tells the autoplayer when a run has ended; true once --runs are over.
bool RunsOver(GameSession& g, RunReport& report);

class HeadlessSession {
 public:
  // `replay`, when given, supplies the frames' lengths and ends the session.
  HeadlessSession(GameSession& g, RunReport& report, TapePlayer* replay);
  platform::FrameTurn Turn();

 private:
  GameSession& g_;
  RunReport& report_;
  TapePlayer* replay_;
  const double dt_;
  const std::optional<double> limit_;
  double elapsed_ = 0;
  bool drawn_ = false;
};

}  // namespace drift_app
