#pragma once
// The game's icon on its window, which the taskbar and the window switcher show: the same picture
// the desktop package installs for the application menu.
#include <filesystem>

struct SDL_Window;

namespace platform {

// Reads the PNG file at `path` and gives it to the window as its icon. Without the file the window
// simply has none (a copy of the game may leave it out); a file that is there but cannot be read
// is named in a notice. True when the window has the icon.
bool SetWindowIconFromFile(SDL_Window* window, const std::filesystem::path& path);

}  // namespace platform
