#pragma once
// A store that lives only as long as the process: for tests, headless runs, and as the session's
// copy of the values behind the file store.
#include <map>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace platform {

class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  // A store standing in for a file that cannot be used: `trouble` is what the screen says.
  explicit MemoryPrefStore(std::string trouble) : trouble_(std::move(trouble)) {}

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void Apply(const PrefChange& change) override;
  std::string Trouble() const override { return trouble_; }

  // `value` null: the key is absent.
  void SetValue(std::string_view key, const PrefValue* value);
  // The value as held, or null when the key is absent.
  const PrefValue* Find(std::string_view key) const;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  std::string trouble_;
};

}  // namespace platform
