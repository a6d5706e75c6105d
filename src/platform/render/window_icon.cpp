/*
 * Gives a window its icon from a picture file and returns whether one was set. An empty or missing
 * path returns false without a word, while a file that is there but cannot be read is named in a
 * notice.
 */
#include "platform/render/detail/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/render/detail/png_header.h"
#include "platform/resources/resource_name.h"

namespace platform {

bool SetWindowIconFromFile(SDL_Window* window, const std::filesystem::path& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return false;
  std::string problem;
  SDL_Surface* icon = nullptr;
  // The header is read first, so a file claiming a huge picture takes no memory.
  if (ReadPngSize(path.string(), problem)) {
    icon = IMG_Load(path.string().c_str());
    if (!icon) problem = IMG_GetError();
  }
  if (!icon) {
    LogNotice("the window's icon " + PrintableName(path.string()) + " cannot be read: " + problem);
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the picture, so this one is freed here.
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace platform
