#pragma once
// The folders one test's game runs use: a scratch folder holding a copy of the game's assets (so a
// test may break or plant files in it) and the place of the progress file.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/platform/scratch_dir.h"

namespace app_test {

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
  platform::test_support::ScratchDir scratch_;
  std::filesystem::path assets_;
  std::filesystem::path progress_;
};

}  // namespace app_test
