/*
 * Passes each call on to the wrapped store and notes, once per key, what the session found there.
 * A key goes into present_ when only its presence was asked, and into settled_ once it is read,
 * written or found absent; a settled key is not noted again. TakeNoted hands the notes over.
 */
#include "app/taped_store.h"

namespace drift_app {

void TapedStore::NoteRead(std::string_view key, platform::PrefValue value) const {
  if (settled_.contains(key)) return;
  settled_.emplace(key);
  if (present_.erase(std::string(key)) > 0 || store_->HasKey(key))
    noted_.emplace_back(std::string(key), std::move(value));
}

void TapedStore::NotePresence(std::string_view key) const {
  if (settled_.contains(key) || present_.contains(key)) return;
  // A key found absent is settled at once, so a value the session itself writes there later is not
  // taken for earlier progress.
  if (store_->HasKey(key))
    present_.emplace(key);
  else
    settled_.emplace(key);
}

void TapedStore::NoteWrite(std::string_view key) {
  if (settled_.contains(key)) return;
  settled_.emplace(key);
  // What a key held before its first change is never seen, unless it was found to be there.
  if (present_.erase(std::string(key)) > 0) noted_.emplace_back(std::string(key), 0);
}

bool TapedStore::HasKey(std::string_view key) const {
  NotePresence(key);
  return store_->HasKey(key);
}

int TapedStore::GetInt(std::string_view key) const {
  const int value = store_->GetInt(key);
  NoteRead(key, value);
  return value;
}

std::string TapedStore::GetString(std::string_view key) const {
  std::string value = store_->GetString(key);
  NoteRead(key, value);
  return value;
}

void TapedStore::Apply(const platform::PrefChange& change) {
  NoteWrite(change.key);
  store_->Apply(change);
}

std::vector<StoredValue> TapedStore::TakeNoted(bool all) {
  if (all) {
    for (const std::string& key : present_) noted_.emplace_back(key, 0);
    settled_.insert(present_.begin(), present_.end());
    present_.clear();
  }
  // Leaves noted_ empty, so the next call gives only newer notes.
  return std::exchange(noted_, {});
}

}  // namespace drift_app
