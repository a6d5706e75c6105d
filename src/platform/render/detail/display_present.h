#pragma once
// Whether there is a screen to open the game's window on, asked before SDL tries to.
namespace platform {

bool DisplayPresent();

}  // namespace platform
