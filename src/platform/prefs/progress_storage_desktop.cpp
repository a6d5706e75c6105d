#include "platform/prefs/detail/progress_storage.h"

namespace platform {

PrefJournal ProgressJournal() {
  return PrefJournal::kWriteAheadLog;
}

std::string ProgressStorageProblem() {
  return {};
}

// SQLite has already made the commit durable.
void KeepProgress(const std::vector<PrefChange>&) {}

std::vector<PrefChange> ChangesKeptElsewhere() {
  return {};
}

void ProgressFileSettled(const std::filesystem::path&) {}

bool ProgressCopiesRefused() {
  return false;
}

}  // namespace platform
