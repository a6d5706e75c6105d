#include "platform/prefs/progress_storage.h"

namespace platform {

std::string ProgressStorageProblem() {
  return {};
}

// SQLite has already made the commit durable.
void KeepProgress() {}

bool ProgressCopiesRefused() {
  return false;
}

}  // namespace platform
