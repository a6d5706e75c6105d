#pragma once
// Lines that tell the page around the game what it is doing: the browser's loading screen
// waits for the first frame, and the page's tests watch pauses. The desktop program, whose
// standard output carries the run reports, says nothing.
namespace platform {

// The first frame is on screen.
void SignalReady();
// The run was paused (or resumed): the page went out of sight, or the player asked.
void SignalPaused(bool paused);

}  // namespace platform
