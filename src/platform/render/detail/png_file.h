#pragma once
// Writing a picture as a PNG file, every write and the close checked: a full disk or a device that
// takes nothing is told, and no cut-short picture is left behind in a file made for it.
#include <SDL.h>

#include <string>

namespace platform {

// False, with `error` saying why, when the picture could not be written whole.
bool WritePngFile(SDL_Surface* picture, const std::string& path, std::string& error);

}  // namespace platform
