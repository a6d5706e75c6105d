#pragma once
// The game's one way to open a run's code from anywhere in it (the watch card, the board's rows):
// to watch it played back, or to race it as a ghost on its road; or to leave a run opened so for
// the menu on a fresh road. The program takes each request between frames and opens a session for
// it (in the browser, the page again at the run's link).
#include <optional>
#include <string>

namespace Project::Game {

struct RunRequest {
  std::string code;   // a code, or a link holding one; empty: the menu on a fresh road
  bool race = false;  // race it as a ghost, the player driving; else watch it
};

// The last request made before the program takes it wins.
void OpenRunCode(std::string code, bool race);
void LeaveOpenedRun();
// The program's side: the request made since it last asked, once.
std::optional<RunRequest> TakeRunRequest();
bool RunRequested();

}  // namespace Project::Game
