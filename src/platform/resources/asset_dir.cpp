#include "platform/resources/asset_dir.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& dir) {
  std::error_code error;
  return fs::is_directory(dir / "resources", error);
}

fs::path Tidy(const fs::path& dir) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(dir, error);
  return error ? dir : real;
}

// /proc/self/exe names the real file however the game was started; argv[0] serves without /proc.
fs::path ExecutablePath(const char* argv0) {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) return exe;
  if (argv0 && std::strchr(argv0, '/')) return fs::absolute(argv0, error);
  return {};
}

std::vector<fs::path> BuiltInPlaces(const char* argv0) {
  std::vector<fs::path> places;
  const fs::path exe = ExecutablePath(argv0);
  if (!exe.empty()) places.push_back(exe.parent_path() / ".." / "share" / "drift");
#ifdef DRIFT_SOURCE_ASSET_DIR
  places.emplace_back(DRIFT_SOURCE_ASSET_DIR);
#endif
#ifdef DRIFT_INSTALL_ASSET_DIR
  places.emplace_back(DRIFT_INSTALL_ASSET_DIR);
#endif
  places.emplace_back("assets");
  return places;
}

}  // namespace

fs::path FindAssetDir(const char* argv0) {
  if (const char* chosen = std::getenv("DRIFT_ASSETS"); chosen && *chosen) {
    if (HoldsAssets(chosen)) return Tidy(chosen);
    LogNotice(std::string("DRIFT_ASSETS (") + chosen +
              ") holds no resources folder; looking for the assets elsewhere");
  }
  const std::vector<fs::path> places = BuiltInPlaces(argv0);
  std::string looked_in;
  for (const fs::path& place : places) {
    if (HoldsAssets(place)) return Tidy(place);
    looked_in += (looked_in.empty() ? "" : ", ") + place.string();
  }
  LogNotice("game assets not found; looked in " + looked_in);
  return {};
}

}  // namespace platform
