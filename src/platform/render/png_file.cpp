/*
 * Saves a surface as a PNG through a C stream, so that failures to encode, flush or close can each
 * be told apart, and removes a partly written file.
 */
#include "platform/render/detail/png_file.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

bool IsRegularFileOrAbsent(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

}  // namespace

bool WritePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  // Only a file of its own is removed after a failure, never a device such as /dev/full.
  const bool own_file = IsRegularFileOrAbsent(path);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  // SDL_FALSE leaves the stream open when the RWops closes, so the flush and close below can be
  // checked.
  SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
  const bool encoded = out && IMG_SavePNG_RW(picture, out, 0) == 0;
  if (!encoded) error = IMG_GetError();
  if (out) SDL_RWclose(out);
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // Saved before fclose can overwrite it; EIO stands in when neither call set errno.
  const int flush_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (encoded && (!flushed || !closed))
    error = std::strerror(flush_errno ? flush_errno : errno ? errno : EIO);
  if (encoded && flushed && closed) return true;
  if (own_file) std::remove(path.c_str());
  return false;
}

}  // namespace platform
