/*
 * Computes what a stored value becomes under a change without touching any store: ApplyChange
 * takes the change and the value held now, and returns the new value or nullopt for an absent key.
 * Held values pass through NumberIn and TextIn, so one of the wrong type counts as 0 or empty
 * text. ReadBestRecord splits a best's record so that two can be compared.
 */
#include "platform/prefs/pref_change.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/core/mathf.h"

namespace platform {

namespace {

constexpr char kSeparator = ',';

// Compares whole entries, so "car1" is not found in "car10,car2". At the last entry find gives
// npos, which min turns into the list's size, and that ends the loop.
bool HasEntry(std::string_view list, std::string_view entry) {
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(list.find(kSeparator, start), list.size());
    if (list.substr(start, end - start) == entry) return true;
    if (end == list.size()) return false;
    start = end + 1;
  }
}

}  // namespace

std::string BestRecord(std::string_view tag, std::int32_t number, std::string_view detail) {
  return std::string(tag) + ' ' + std::to_string(number) + ' ' + std::string(detail);
}

// The number ends at a space or at the end of the record: "d1 40 a b" gives "d1", 40 and "a b",
// while "d1 40x" is refused. The text fields point into `record`, which must outlive them.
std::optional<BestFields> ReadBestRecord(std::string_view record) {
  const std::size_t tag_end = record.find(' ');
  if (tag_end == 0 || tag_end == std::string_view::npos) return std::nullopt;
  BestFields fields;
  fields.tag = record.substr(0, tag_end);
  const char* first = record.data() + tag_end + 1;
  const char* last = record.data() + record.size();
  const auto [end, error] = std::from_chars(first, last, fields.number);
  if (error != std::errc() || end == first || (end != last && *end != ' ')) return std::nullopt;
  fields.detail =
      end == last ? std::string_view() : std::string_view(end + 1, static_cast<std::size_t>(last - end - 1));
  return fields;
}

std::int32_t NumberIn(const PrefValue& value) {
  const auto* number = std::get_if<std::int32_t>(&value);
  return number ? *number : 0;
}

std::string TextIn(const PrefValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

std::optional<PrefValue> ApplyChange(const PrefChange& change, const PrefValue* held) {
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
    case PrefChange::Kind::kKeepBest: {
      const std::string stored = held ? TextIn(*held) : std::string();
      const auto kept = ReadBestRecord(stored);
      const auto given = ReadBestRecord(change.text);
      // The number compared is the change's own, not the one in its text. A tie keeps what is
      // stored: "d1 40 x" stays against "d1 40 y" but gives way to "d2 5 z", whose tag differs.
      if (kept && given && kept->tag == given->tag && kept->number >= change.number) return stored;
      return change.text;
    }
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

// Adding 3 and then 4 becomes adding 7; raising to 5 and then to 9 becomes raising to 9. When it
// returns false, `earlier` is unchanged.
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
