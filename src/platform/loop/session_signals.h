#pragma once
// What the session tells its surroundings. In the browser: lines for the page (its loading
// screen waits for the first frame, its tests watch pauses), and a paused run's sound stops,
// as the page may be out of sight. The desktop program, whose standard output carries the run
// reports, says nothing, and its sound stops with the paused frames.
#include <string>

namespace platform {

// The first frame is on screen.
void SignalReady();
// The run was paused (or resumed): the page went out of sight, or the player asked.
void SignalPaused(bool paused);
// A card or banner the page's tests wait for came up ("drift: shown WHAT").
void SignalShown(const std::string& what);

}  // namespace platform
