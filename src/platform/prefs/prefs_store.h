#pragma once
// The game's persisted key-value store of 32-bit ints and strings. Every write is kept on its own;
// there is no save call. A key holds either an int or a string; reading it as the other type gives
// the default, because a hand-edited store may hold anything.
#include <string>
#include <string_view>

namespace platform {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // An absent key, or one holding a string, reads as 0.
  virtual int GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  // An absent key, or one holding an int, reads as "".
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace platform
