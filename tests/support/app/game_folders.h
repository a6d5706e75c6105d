#pragma once
// The folders one test's game runs use: a scratch folder holding a copy of the game's assets (so a
// test may break or plant files in it) and the place of the progress file.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/platform/scratch_dir.h"

namespace test_support {

class GameFolders {
 public:
  GameFolders();

  const std::filesystem::path& root() const { return scratch_.path(); }
  const std::filesystem::path& assets() const { return assets_; }
  const std::filesystem::path& progress() const { return progress_; }
  // The environment that points the game at these assets.
  std::vector<std::pair<std::string, std::optional<std::string>>> env() const;
  // The files in the progress file's folder kept aside as damaged.
  std::vector<std::filesystem::path> KeptAside() const;

 private:
  test_support::ScratchDir scratch_;
  std::filesystem::path assets_;
  std::filesystem::path progress_;
};

// A real window on SDL's offscreen driver, which needs no display server, with these folders and
// no sound card. GL drivers stay out: their own allocations at unload are not the game's and would
// cloud a sanitizer run.
struct DriftRun;
DriftRun OffscreenWindowRun(const GameFolders& folders, std::vector<std::string> args);

}  // namespace test_support
