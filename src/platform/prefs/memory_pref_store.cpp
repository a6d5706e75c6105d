/*
 * Keeps preferences in a sorted map; reads go through Find and writes through SetValue, where a
 * null value erases the key.
 */
#include "platform/prefs/memory_pref_store.h"

namespace platform {

const PrefValue* MemoryPrefStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

// An absent key reads as 0, so only HasKey tells it from a stored 0.
int MemoryPrefStore::GetInt(std::string_view key) const {
  const PrefValue* value = Find(key);
  return value ? NumberIn(*value) : 0;
}

std::string MemoryPrefStore::GetString(std::string_view key) const {
  const PrefValue* value = Find(key);
  return value ? TextIn(*value) : std::string();
}

void MemoryPrefStore::Apply(const PrefChange& change) {
  // The result is a separate copy, so replacing or erasing the old entry cannot disturb it; an
  // empty result removes the key.
  const std::optional<PrefValue> after = ApplyChange(change, Find(change.key));
  SetValue(change.key, after ? &*after : nullptr);
}

void MemoryPrefStore::SetValue(std::string_view key, const PrefValue* value) {
  auto it = values_.find(key);
  if (!value) {
    if (it != values_.end()) values_.erase(it);
  } else if (it == values_.end()) {
    values_.emplace(std::string(key), *value);
  } else {
    it->second = *value;
  }
}

}  // namespace platform
