/*
 * Turns a list of changes into JSON text and back. ChangeRecords writes an array with one object
 * per change, naming its kind by a word from kKindNames, and ReadChangeRecords looks the same
 * words up again through ReadRecord. Reading throws nothing on malformed text: bad records are
 * dropped, the good ones keep their order, and the caller learns of the first bad one through
 * `problem`.
 */
#include "platform/prefs/detail/pref_change_record.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

using Json = nlohmann::json;
using Kind = PrefChange::Kind;

constexpr std::array<std::pair<Kind, const char*>, 7> kKindNames = {{
    {Kind::kSetInt, "set-int"},
    {Kind::kSetText, "set-text"},
    {Kind::kDelete, "delete"},
    {Kind::kAddInt, "add"},
    {Kind::kRaiseInt, "raise"},
    {Kind::kAddEntry, "add-entry"},
    {Kind::kKeepBest, "keep-best"},
}};
// The count rests on kKeepBest being the last kind: one inserted before it without a name here
// stops the build.
static_assert(kKindNames.size() == static_cast<std::size_t>(Kind::kKeepBest) + 1,
              "every kind has its record's name");

const char* KindName(Kind kind) {
  for (const auto& [known, name] : kKindNames)
    if (known == kind) return name;
  return "";
}

// A name that is not a JSON string equals none in the table, so it needs no type check of its own.
bool ReadKind(const Json& name, Kind& kind) {
  for (const auto& [known, known_name] : kKindNames)
    if (name == known_name) {
      kind = known;
      return true;
    }
  return false;
}

// One record as a change; false when it is none.
bool ReadRecord(const Json& record, PrefChange& change) {
  if (!record.is_object()) return false;
  const auto kind = record.find("kind"), key = record.find("key"), number = record.find("number"),
             text = record.find("text");
  if (kind == record.end() || !ReadKind(*kind, change.kind)) return false;
  // Each type is checked before the value is fetched, because fetching the wrong type throws. All
  // four fields are required whatever the kind, as ChangeRecords writes them all: a delete without
  // a number is refused.
  if (key == record.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) return false;
  if (number == record.end() || !number->is_number_integer()) return false;
  if (text == record.end() || !text->is_string()) return false;
  // Read wide and compared before narrowing, so 2147483648 is refused instead of wrapping to a
  // negative number.
  const auto value = number->get<long long>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  change.key = key->get<std::string>();
  change.number = static_cast<std::int32_t>(value);
  change.text = text->get<std::string>();
  return true;
}

}  // namespace

std::string ChangeRecords(const std::vector<PrefChange>& changes) {
  Json records = Json::array();
  for (const PrefChange& change : changes)
    records.push_back({{"kind", KindName(change.kind)},
                       {"key", change.key},
                       {"number", change.number},
                       {"text", change.text}});
  // Keys and texts are the game's bytes: not every one is UTF-8, so none is refused for it.
  return records.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<PrefChange> ReadChangeRecords(std::string_view records, std::string& problem) {
  problem.clear();
  // With exceptions off, text that is not JSON yields a discarded value, which is no array and so
  // ends in the same refusal.
  const Json parsed = Json::parse(records, nullptr, false);
  if (!parsed.is_array()) {
    problem = "the records of progress are not a list";
    return {};
  }
  std::vector<PrefChange> changes;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    PrefChange change;
    // With the second of three records bad, the first and third are returned and `problem` names
    // record 2 of 3.
    if (ReadRecord(parsed[i], change))
      changes.push_back(std::move(change));
    else if (problem.empty())
      problem = "record " + std::to_string(i + 1) + " of " + std::to_string(parsed.size()) +
                " is not a change of progress";
  }
  return changes;
}

}  // namespace platform
