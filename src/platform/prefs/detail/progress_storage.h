#pragma once
// Where the progress file is kept for good, which is where the two builds differ.
//
// On the desktop the file is on the disk, with a write-ahead log: a committed write is kept
// already, and copies of the game share the file itself.
//
// In the browser the file lives in the page's memory, read in before main() from IndexedDB
// (progress_storage_browser.js): there each committed change is kept as a record of its own at
// once, and a copy of the whole file now and then takes the place of the records it sums up. Two
// tabs share the records: each takes in the other's as it comes back into view.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/pref_change.h"

namespace platform {

// How commits reach the file. A write-ahead log needs memory that processes can share beside the
// file; a rollback journal works on any file system (the browser's), each commit waiting for the
// disk.
enum class PrefJournal { kWriteAheadLog, kRollback };

// The journal this build's file system allows.
PrefJournal ProgressJournal();

// Empty when progress can be kept; otherwise why not (IndexedDB blocked, missing or silent),
// for the player's notice.
std::string ProgressStorageProblem();

// Called with the changes just committed to the progress file, in the order they were made.
void KeepProgress(const std::vector<PrefChange>& committed);

// Changes another copy of the game kept since the last call, which the file does not hold yet: in
// the browser, the records the last whole copy does not sum up (at opening) and another tab's
// (later). None on the desktop, where copies share the file.
std::vector<PrefChange> ChangesKeptElsewhere();

// The file holds everything kept so far, and nothing else: lasting storage may keep it whole in
// place of the records it sums up.
void ProgressFileSettled(const std::filesystem::path& file);

// True while lasting storage refuses what it is given (the browser's storage full or blocked):
// the file is still written, but what it holds now will not outlive the visit.
bool ProgressCopiesRefused();

}  // namespace platform
