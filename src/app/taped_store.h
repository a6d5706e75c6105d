#pragma once
// The player's store as a recording sees it: every call goes through to the store, and what the
// session saw of a key before it first changed it is noted, so the recording can carry the
// progress the run was played on and a replay can start from exactly that. A key is noted as the
// type it is first read as (so nothing is read as the other type), and a key only ever asked
// whether it is there (a switch's flag) as an int 0.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/prefs_store.h"

namespace drift_app {

// A stored key and the value it held before the session changed it.
using StoredValue = std::pair<std::string, platform::PrefValue>;

class TapedStore : public platform::PrefStore {
 public:
  explicit TapedStore(std::unique_ptr<platform::PrefStore> store) : store_(std::move(store)) {}

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void Apply(const platform::PrefChange& change) override;
  std::string Trouble() const override { return store_->Trouble(); }
  bool TakeOutsideChanges() override { return store_->TakeOutsideChanges(); }

  // What was noted since the last call. Absent keys are left out, as a replay starts from an
  // empty store; `all` also gives the keys so far only found to be there.
  std::vector<StoredValue> TakeNoted(bool all = false);

 private:
  void NoteRead(std::string_view key, platform::PrefValue value) const;
  void NotePresence(std::string_view key) const;
  void NoteWrite(std::string_view key);

  std::unique_ptr<platform::PrefStore> store_;
  // Keys whose value the session has seen or no longer needs; keys found present but not read.
  mutable std::set<std::string, std::less<>> settled_;
  mutable std::set<std::string, std::less<>> present_;
  mutable std::vector<StoredValue> noted_;
};

}  // namespace drift_app
