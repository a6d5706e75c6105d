#include "platform/prefs/memory_pref_store.h"

namespace platform {

const PrefValue* MemoryPrefStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

int MemoryPrefStore::GetInt(std::string_view key) const {
  const PrefValue* value = Find(key);
  const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
  return number ? *number : 0;
}

std::string MemoryPrefStore::GetString(std::string_view key) const {
  const PrefValue* value = Find(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

void MemoryPrefStore::SetInt(std::string_view key, int value) {
  SetValue(key, std::int32_t{value});
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
  SetValue(key, std::string(value));
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefStore::SetValue(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace platform
