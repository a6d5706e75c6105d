#include "app/headless_session.h"

#include <SDL.h>

#include "platform/loop/session_signals.h"

namespace drift_app {

using platform::FrameTurn;

std::optional<double> HeadlessSeconds(const Options& o, bool replay) {
  if (o.seconds) return o.seconds;
  if (replay || (o.runs > 0 && o.autoplay)) return std::nullopt;
  return 60.0;
}

bool RunsOver(GameSession& g, RunReport& report) {
  if (report.AfterFrame() && g.autoplayer) g.autoplayer->RunEnded();
  return g.options.runs > 0 && report.runs() >= g.options.runs;
}

HeadlessSession::HeadlessSession(GameSession& g, RunReport& report, TapePlayer* replay)
    : g_(g),
      report_(report),
      replay_(replay),
      dt_(1.0 / g.options.simulated_fps()),
      limit_(HeadlessSeconds(g.options, replay != nullptr)) {}

FrameTurn HeadlessSession::Turn() {
  if (replay_ && replay_->done()) return {FrameTurn::Kind::kDone};
  const double step = replay_ ? replay_->next_dt() : dt_;
  // Half a frame of slack, so adding up frame lengths never costs or adds a frame.
  if (limit_ && elapsed_ + step / 2 > *limit_) return {FrameTurn::Kind::kDone};
  // A run shown in a window is only watched: what the window hears is dropped.
  if (g_.window) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // A tape holds the game's own frames; the simulated display runs the game on its clock.
  if (replay_)
    g_.engine->Frame(replay_->next_dt());
  else
    g_.engine->Advance(dt_);
  elapsed_ += step;
  if (!drawn_ && g_.window) platform::SignalReady();
  drawn_ = true;
  return {RunsOver(g_, report_) ? FrameTurn::Kind::kDone : FrameTurn::Kind::kSimulated};
}

}  // namespace drift_app
