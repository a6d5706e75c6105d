#pragma once
// One change of a stored value, said as what to do with whatever the store holds when it is made:
// two copies of the game on one store then add up their gems instead of overwriting each other.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// std::monostate is a key that is present but holds no readable value (a hand-edited row).
using PrefValue = std::variant<std::monostate, std::int32_t, std::string>;

struct PrefChange {
  enum class Kind {
    kSetInt,
    kSetText,
    kDelete,
    kAddInt,    // a counter: the stored number plus `number`, saturating
    kRaiseInt,  // a best: the larger of the stored number and `number`
    kAddEntry,  // a list: `text` appended as one more ","-separated entry unless it is one already
    // A best with what made it, `text` as "TAG NUMBER DETAIL" (TAG names what the best is of, a
    // day say): stored unless the stored record has the same TAG and a NUMBER at least `number`.
    kKeepBest,
  };
  Kind kind = Kind::kSetInt;
  std::string key;
  std::int32_t number = 0;
  std::string text;
};

// A best's record as kKeepBest keeps it, and its two first fields; nullopt when it is no record.
std::string BestRecord(std::string_view tag, std::int32_t number, std::string_view detail);
struct BestFields {
  std::string_view tag;
  std::int32_t number = 0;
  std::string_view detail;
};
std::optional<BestFields> ReadBestRecord(std::string_view record);

// The number and the text as the game reads a value: 0 and "" when it holds the other type.
std::int32_t NumberIn(const PrefValue& value);
std::string TextIn(const PrefValue& value);

// What the key holds after the change, given what it held (null: absent); nullopt: absent.
std::optional<PrefValue> ApplyChange(const PrefChange& change, const PrefValue* held);

// Folds `next` into `earlier` when both change the same counter, so a queue of unsaved gems stays
// one entry per key; false when they must stay two changes.
bool MergeChange(PrefChange& earlier, const PrefChange& next);

}  // namespace platform
