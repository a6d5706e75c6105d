#pragma once
// SDL_ttf keeps one FreeType library for the whole process, started and stopped by counting
// TTF_Init and TTF_Quit, and FreeType opens and closes faces on that library. Sessions on other
// threads (replays checked side by side) do all of that under this one lock; drawing with a face
// of its own needs none.
#include <mutex>

namespace platform {

std::unique_lock<std::mutex> LockFontLibrary();

}  // namespace platform
