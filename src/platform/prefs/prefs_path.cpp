/*
 * Picks the progress file's path from the environment, falling back to the user database for the
 * home folder. It only builds the path and creates nothing.
 */
#include "platform/prefs/prefs_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Takes null as well, so getenv's result can be passed straight in.
std::optional<fs::path> AbsolutePath(const char* text) {
  if (!text || *text == '\0') return std::nullopt;
  fs::path path(text);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<fs::path> HomeFolder() {
  if (auto home = AbsolutePath(std::getenv("HOME"))) return home;
  // getpwuid gives null when the user has no entry.
  const passwd* user = ::getpwuid(::getuid());
  return AbsolutePath(user ? user->pw_dir : nullptr);
}

}  // namespace

fs::path DefaultPrefsPath(const AppIdentity& identity) {
  const fs::path in_data_folder = fs::path(identity.data_folder) / "progress.db";
  if (auto data = AbsolutePath(std::getenv("XDG_DATA_HOME"))) return *data / in_data_folder;
  if (auto home = HomeFolder()) return *home / ".local" / "share" / in_data_folder;
  return {};
}

}  // namespace platform
