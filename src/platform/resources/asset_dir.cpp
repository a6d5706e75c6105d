#include "platform/resources/asset_dir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/resources/resource_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& dir) {
  std::error_code error;
  return fs::is_directory(dir / "resources", error);
}

// Absolute, with links and dot-dots resolved as far as the path exists.
fs::path Tidy(const fs::path& dir) {
  std::error_code error;
  const fs::path whole = fs::absolute(dir, error);
  if (error) return dir;
  const fs::path real = fs::weakly_canonical(whole, error);
  return error ? whole : real;
}

// /proc/self/exe names the real file however the game was started; argv[0] serves without /proc.
fs::path ExecutablePath(const char* argv0) {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) return exe;
  if (argv0 && std::strchr(argv0, '/')) return fs::absolute(argv0, error);
  return {};
}

#if defined(DRIFT_SOURCE_ASSET_DIR) && defined(DRIFT_BUILD_DIR)
// A program in the build tree reads the source tree's assets; an installed copy never does, so it
// cannot lean on a source tree that happens to be there.
bool InBuildTree(const fs::path& exe) {
  const fs::path build = Tidy(DRIFT_BUILD_DIR);
  return std::mismatch(build.begin(), build.end(), exe.begin(), exe.end()).first == build.end();
}
#endif

std::vector<fs::path> BuiltInPlaces(const char* argv0, const AppIdentity& identity) {
  std::vector<fs::path> places;
  if (const fs::path exe = ExecutablePath(argv0); !exe.empty()) {
    places.push_back(exe.parent_path().parent_path() / "share" / identity.asset_folder);
#if defined(DRIFT_SOURCE_ASSET_DIR) && defined(DRIFT_BUILD_DIR)
    if (InBuildTree(exe)) places.emplace_back(DRIFT_SOURCE_ASSET_DIR);
#endif
  }
  // Last, the current folder's assets/: a copy of the repository, or a file system (the
  // browser's) that holds the assets there.
  places.emplace_back("assets");
  return places;
}

}  // namespace

fs::path FindAssetDir(const char* argv0, const AppIdentity& identity) {
  if (const char* chosen = std::getenv("DRIFT_ASSETS"); chosen && *chosen) {
    if (HoldsAssets(chosen)) return Tidy(chosen);
    LogNotice("DRIFT_ASSETS (" + PrintableName(chosen) +
              ") holds no resources folder; looking for the assets elsewhere");
  }
  std::string looked_in;
  for (const fs::path& place : BuiltInPlaces(argv0, identity)) {
    if (HoldsAssets(place)) return Tidy(place);
    looked_in += (looked_in.empty() ? "" : ", ") + PrintableName(Tidy(place).string());
  }
  LogNotice("game assets not found (a folder holding resources/); looked in " + looked_in +
            "; set DRIFT_ASSETS to the game's assets folder");
  return {};
}

}  // namespace platform
