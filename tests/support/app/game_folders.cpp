/*
 * Lays out one test's own folders and describes a game run that uses them. The constructor copies
 * the source assets and makes the folder for the progress file, but not the file itself. The
 * environment built from these paths is what ties a run to them, and the offscreen run adds its
 * driver settings on top.
 */
#include "support/app/game_folders.h"

#include <algorithm>

#include "support/app/drift_process.h"

namespace test_support {

namespace fs = std::filesystem;

GameFolders::GameFolders()
    : assets_(scratch_.path() / "assets"),
      progress_(scratch_.path() / "data" / "drift-hook" / "progress.db") {
  fs::copy(DRIFT_SOURCE_ASSET_DIR, assets_, fs::copy_options::recursive);
  fs::create_directories(progress_.parent_path());
}

std::vector<std::pair<std::string, std::optional<std::string>>> GameFolders::env() const {
  // XDG_DATA_HOME names the "data" folder that progress_ lies under, so the two paths must change
  // together.
  return {{"DRIFT_ASSETS", assets_.string()}, {"XDG_DATA_HOME", (root() / "data").string()}};
}

std::vector<fs::path> GameFolders::KeptAside() const {
  std::vector<fs::path> kept;
  const std::string prefix = progress_.filename().string() + ".damaged-";
  for (const auto& entry : fs::directory_iterator(progress_.parent_path())) {
    const std::string name = entry.path().filename().string();
    // SQLite's side files share the prefix, so progress.db.damaged-1-wal is not counted as a
    // second kept file.
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(prefix) && !companion) kept.push_back(entry);
  }
  // Directory iteration has no set order; sorting gives tests a stable list.
  std::sort(kept.begin(), kept.end());
  return kept;
}

DriftRun OffscreenWindowRun(const GameFolders& folders, std::vector<std::string> args) {
  DriftRun run;
  run.args = std::move(args);
  run.env = folders.env();
  run.env.push_back({"SDL_VIDEODRIVER", "offscreen"});
  run.env.push_back({"SDL_VIDEO_GL_DRIVER", "/nonexistent/gl"});
  run.env.push_back({"SDL_VIDEO_EGL_DRIVER", "/nonexistent/egl"});
  run.env.push_back({"ALSOFT_DRIVERS", "null"});
  return run;
}

}  // namespace test_support
