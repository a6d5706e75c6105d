#pragma once
// Changes of progress as records kept outside the progress file (the browser's IndexedDB, where a
// tab keeps each change as it is made): a JSON array of objects {"kind", "key", "number", "text"},
// each kind by its name, so that records outlive any reordering of PrefChange::Kind.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_change.h"

namespace platform {

std::string ChangeRecords(const std::vector<PrefChange>& changes);

// The changes `records` holds. Storage can be damaged or edited by hand: a record that is no change
// is left out, and `problem` says what the first such one was (empty when all were changes).
std::vector<PrefChange> ReadChangeRecords(std::string_view records, std::string& problem);

}  // namespace platform
