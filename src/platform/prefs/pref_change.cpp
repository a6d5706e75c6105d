/*
 * Works out what one change makes of a stored value, without touching the store itself.
 * ApplyChange turns the held value into the new one, while MergeChange joins two changes before
 * either is applied. Nothing here keeps state between calls.
 */
#include "platform/prefs/pref_change.h"

#include <algorithm>
#include <string_view>

#include "platform/core/mathf.h"

namespace platform {

namespace {

constexpr char kSeparator = ',';

// Compares whole entries, so "car1" is not found in "car10,car2".
bool HasEntry(std::string_view list, std::string_view entry) {
  for (std::size_t start = 0;;) {
    // For the last entry find gives npos, which min cuts to the list's size; that size then ends
    // the loop.
    const std::size_t end = std::min(list.find(kSeparator, start), list.size());
    if (list.substr(start, end - start) == entry) return true;
    if (end == list.size()) return false;
    start = end + 1;
  }
}

}  // namespace

std::int32_t NumberIn(const PrefValue& value) {
  const auto* number = std::get_if<std::int32_t>(&value);
  return number ? *number : 0;
}

std::string TextIn(const PrefValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

std::optional<PrefValue> ApplyChange(const PrefChange& change, const PrefValue* held) {
  // An absent key or a text counts as 0, so raising it to -5 gives 0.
  const std::int32_t number = held ? NumberIn(*held) : 0;
  switch (change.kind) {
    case PrefChange::Kind::kSetInt:
      return change.number;
    case PrefChange::Kind::kSetText:
      return change.text;
    case PrefChange::Kind::kDelete:
      return std::nullopt;
    case PrefChange::Kind::kAddInt:
      return SaturatingAdd(number, change.number);
    case PrefChange::Kind::kRaiseInt:
      return std::max(number, change.number);
    case PrefChange::Kind::kAddEntry: {
      // An absent list starts with the entry alone, as a first car would.
      if (!held) return change.text;
      const std::string list = TextIn(*held);
      if (HasEntry(list, change.text)) return list;
      return list + kSeparator + change.text;
    }
  }
  return std::nullopt;
}

// Adding 5 and then 3 becomes adding 8; raising to 40 and then 25 stays 40. When it returns false,
// `earlier` is unchanged.
bool MergeChange(PrefChange& earlier, const PrefChange& next) {
  if (earlier.key != next.key || earlier.kind != next.kind) return false;
  if (next.kind == PrefChange::Kind::kAddInt) {
    earlier.number = SaturatingAdd(earlier.number, next.number);
    return true;
  }
  if (next.kind == PrefChange::Kind::kRaiseInt) {
    earlier.number = std::max(earlier.number, next.number);
    return true;
  }
  return false;
}

}  // namespace platform
