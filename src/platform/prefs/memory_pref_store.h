#pragma once
// A store that lives only as long as the process: for tests, headless runs, and as the session's
// copy of the values behind the file store.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/prefs/prefs_store.h"

namespace platform {

// std::monostate is a key that is present but holds no readable value (a hand-edited row).
using PrefValue = std::variant<std::monostate, std::int32_t, std::string>;

class MemoryPrefStore : public PrefStore {
 public:
  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

  void SetValue(std::string_view key, PrefValue value);
  // The value as held, or null when the key is absent.
  const PrefValue* Find(std::string_view key) const;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace platform
