/*
 * Moves a damaged file out of the way under a new name in the same folder, together with whatever
 * SQLite left beside it. The new name is settled first, free for the file and its companions
 * alike, and then each is renamed in turn until one fails.
 */
#include "platform/prefs/detail/pref_file_aside.h"

#include <array>
#include <ctime>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A journal left beside a fresh file would be replayed into it, so these travel with the file.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.string() + std::string(suffix));
}

// Looks at the name itself without following a link, so a link to nothing still counts as taken.
bool Taken(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

bool TakenWithCompanions(const fs::path& path) {
  if (Taken(path)) return true;
  for (std::string_view suffix : kCompanionSuffixes) {
    if (Taken(WithSuffix(path, suffix))) return true;
  }
  return false;
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path UnusedAsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + LocalTimestamp();
  fs::path candidate = base;
  // The first try has no number and the second ends in "-2". Companion names must be free too,
  // since a rename would replace a file already there.
  for (int n = 2; TakenWithCompanions(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::optional<fs::path> MoveDamagedFileAside(const fs::path& file, std::string& error) {
  const fs::path aside = UnusedAsideName(file);
  std::error_code failure;
  fs::rename(file, aside, failure);
  for (std::string_view suffix : kCompanionSuffixes) {
    if (failure) break;
    const fs::path companion = WithSuffix(file, suffix);
    // The suffix goes after the whole new name, so SQLite still finds the log as belonging to the
    // file set aside.
    if (Taken(companion)) fs::rename(companion, WithSuffix(aside, suffix), failure);
  }
  if (failure) {
    error = failure.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace platform
