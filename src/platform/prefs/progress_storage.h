#pragma once
// Where the progress file is kept for good. On the desktop a committed write is on the disk
// already. In the browser the file lives in emscripten's IndexedDB file system (mounted by
// progress_storage_browser.js before the game starts, and read in from IndexedDB then); each
// change is copied back to IndexedDB at once, so closing the tab right after a run loses
// nothing.
#include <string>

namespace platform {

// Empty when progress can be kept; otherwise why not (IndexedDB blocked, missing or silent),
// for the player's notice.
std::string ProgressStorageProblem();
// Called after each change committed to the progress file.
void KeepProgress();
// True once lasting storage has refused a copy (the browser's storage full or blocked): the file
// is still written, but what it holds now will not outlive the visit.
bool ProgressCopiesRefused();

}  // namespace platform
