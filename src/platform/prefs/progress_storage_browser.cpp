// Exported to the page's script: drift_progress_not_kept(), called by
// progress_storage_browser.js when IndexedDB refuses a copy (full, blocked): one notice says so,
// and the store's line on the screen (PrefStore::Trouble) from then on.
#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/prefs/progress_storage.h"

namespace platform {
namespace {

bool copies_refused = false;

}  // namespace

// The page's file system cannot share memory between processes, which a write-ahead log needs.
PrefJournal ProgressJournal() {
  return PrefJournal::kRollback;
}

std::string ProgressStorageProblem() {
  char problem[256] = {};
  EM_ASM({ stringToUTF8(Module['driftProgressProblem'] || "", $0, $1); }, problem, sizeof problem);
  return problem;
}

void KeepProgress(const std::vector<PrefChange>&) {
  EM_ASM({ Module['driftKeepProgress'](); });
}

std::vector<PrefChange> ChangesKeptElsewhere() {
  return {};
}

void ProgressFileSettled(const std::filesystem::path&) {}

bool ProgressCopiesRefused() {
  return copies_refused;
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void drift_progress_not_kept() {
  if (platform::copies_refused) return;
  platform::copies_refused = true;
  platform::LogNotice(
      "progress from now on will not be kept after this visit: the browser's storage refused it (" +
      platform::ProgressStorageProblem() + ")");
}
