#pragma once
// The game's persisted key-value store of 32-bit ints and strings. Every write is kept on its own;
// there is no save call. A key holds either an int or a string; reading it as the other type gives
// the default, because a hand-edited store may hold anything.
//
// Another copy of the game may share the store: reads give what the store holds now, and progress
// is changed by what to do with the stored value (add to a counter, raise a best, add a car to a
// list) rather than by writing a number worked out from an older read.
#include <string>
#include <string_view>

#include "platform/prefs/pref_change.h"

namespace platform {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // An absent key, or one holding a string, reads as 0.
  virtual int GetInt(std::string_view key) const = 0;
  // An absent key, or one holding an int, reads as "".
  virtual std::string GetString(std::string_view key) const = 0;
  // Every write comes here, each change on its own.
  virtual void Apply(const PrefChange& change) = 0;
  // One short line for the screen while progress cannot be kept (a read-only file, saving that
  // fails); empty while all is well.
  virtual std::string Trouble() const { return {}; }
  // Takes in what another copy of the game kept where this one does not read it before each use
  // (another browser tab); true when anything came in, which the screen may want to show.
  virtual bool TakeOutsideChanges() { return false; }

  void SetInt(std::string_view key, int value) {
    Apply({PrefChange::Kind::kSetInt, std::string(key), value, {}});
  }
  void SetString(std::string_view key, std::string_view value) {
    Apply({PrefChange::Kind::kSetText, std::string(key), 0, std::string(value)});
  }
  void DeleteKey(std::string_view key) { Apply({PrefChange::Kind::kDelete, std::string(key), 0, {}}); }
  // The stored count plus `amount`, saturating at the int limits. Adding 0 creates an absent
  // counter without overwriting one that another copy stored meanwhile.
  void AddInt(std::string_view key, int amount) {
    Apply({PrefChange::Kind::kAddInt, std::string(key), amount, {}});
  }
  // Stores `value` unless the stored number is at least as large.
  void RaiseInt(std::string_view key, int value) {
    Apply({PrefChange::Kind::kRaiseInt, std::string(key), value, {}});
  }
  // Keeps `number` as the best of `tag` with `detail` beside it, unless the stored best is of the
  // same tag and at least as large (pref_change.h's record).
  void KeepBest(std::string_view key, std::string_view tag, int number, std::string_view detail) {
    Apply({PrefChange::Kind::kKeepBest, std::string(key), number, BestRecord(tag, number, detail)});
  }
  // Appends "," and `entry` to the stored list unless it is one of its entries already.
  void AddListEntry(std::string_view key, std::string_view entry) {
    Apply({PrefChange::Kind::kAddEntry, std::string(key), 0, std::string(entry)});
  }
};

}  // namespace platform
