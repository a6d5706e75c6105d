// The page's side is progress_storage_browser.js (a --pre-js script), which keeps the records in
// IndexedDB. It calls back drift_progress_not_kept() when IndexedDB refuses what it is given (full,
// blocked), and drift_progress_kept_again() once it takes it after all: one notice each, and the
// store's line on the screen (PrefStore::Trouble) in between.
#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/prefs/detail/pref_change_record.h"
#include "platform/prefs/detail/progress_storage.h"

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

void KeepProgress(const std::vector<PrefChange>& committed) {
  const std::string records = ChangeRecords(committed);
  EM_ASM({ Module['driftKeepChanges'](UTF8ToString($0)); }, records.c_str());
}

std::vector<PrefChange> ChangesKeptElsewhere() {
  const int bytes = EM_ASM_INT({
    var records = Module['driftTakeArrived']();
    Module['driftArrivedText'] = records;
    return records ? lengthBytesUTF8(records) + 1 : 0;
  });
  if (bytes == 0) return {};
  std::string records(static_cast<std::size_t>(bytes), '\0');
  EM_ASM(
      {
        stringToUTF8(Module['driftArrivedText'], $0, $1);
        Module['driftArrivedText'] = "";
      },
      records.data(), bytes);
  records.pop_back();  // the terminating NUL
  std::string problem;
  std::vector<PrefChange> changes = ReadChangeRecords(records, problem);
  if (!problem.empty())
    LogNotice("the browser's storage of progress holds something else: " + problem + "; it was left out");
  return changes;
}

void ProgressFileSettled(const std::filesystem::path& file) {
  EM_ASM({ Module['driftSettle'](UTF8ToString($0)); }, file.c_str());
}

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

extern "C" EMSCRIPTEN_KEEPALIVE void drift_progress_kept_again() {
  if (!platform::copies_refused) return;
  platform::copies_refused = false;
  platform::LogNotice("the browser's storage takes progress again; what waited is kept");
}
