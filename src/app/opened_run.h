#pragma once
// A session opened at a run's code or link: `--watch` and `--race` on the command line, a page
// opened at `#run=CODE` or `#race=CODE`, or a request from inside the game (the watch card's
// buttons, the board's rows: game/support/run_requests.h). The watched run's scene gets its
// "WATCH" banner and, once the run has played, the card with its score; the page's link is
// forgotten once its run is over, so a reload does not open it again; a request ends the session
// and opens the next one: in the browser the page again at the request's link, on the desktop a
// new session in this program.
#include <string>

#include "app/game_session.h"
#include "app/run_report.h"
#include "game/support/run_requests.h"

namespace drift_app {

// Reads the codes the options open into g (the run watched, the run raced). False, after a
// notice in one line, for one this version does not play; where the program was opened at a link
// (a page) the session goes on to the menu instead, and `refusal` says why for the watch card.
bool OpenCodes(GameSession& g, std::string& refusal);

class OpenedRun {
 public:
  OpenedRun(GameSession& g, std::string refusal) : g_(g), refusal_(std::move(refusal)) {}
  // After each turn of the loop. True once the game asked for another session.
  bool AfterTurn(const RunReport& report);

 private:
  void ForgetLink();

  GameSession& g_;
  std::string refusal_;
  bool link_forgotten_ = false;
};

// The page opened again at the request's link; false where there is no page (the desktop), and the
// next session opens in this program, with these options: the program's own, on the request's run.
bool ReopenPageFor(const Project::Game::RunRequest& request);
Options OptionsFor(Options options, const Project::Game::RunRequest& request);

}  // namespace drift_app
