/*
 * Turns the score service's JSON into the game's types, all or nothing. The readers parse the body
 * with Parse and fetch fields with a default, mostly null, so that a missing field fails the same
 * type check as a wrong one. SubmitOutcomeOf goes by the HTTP status and looks into the body only
 * for a 409.
 */
#include "ui/board/board_answers.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Project::UI {
namespace {

using nlohmann::json;

// Parsed without exceptions: a body that is no JSON object reads as null.
json Parse(std::string_view body) {
  json parsed = json::parse(body.begin(), body.end(), nullptr, false);
  return parsed.is_object() ? parsed : json();
}

template <class Number>
std::optional<Number> WholeNumber(const json& value) {
  // A number written with a fraction, even 2.0, is not an integer here and is refused.
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<long long>();
  // Checked before the cast: 3000000000 fits long long but not int, so a score of that size reads
  // as nothing.
  if (number < std::numeric_limits<Number>::min() || number > std::numeric_limits<Number>::max())
    return std::nullopt;
  return static_cast<Number>(number);
}

std::optional<BoardEntry> ReadEntry(const json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto rank = WholeNumber<int>(value.value("rank", json()));
  const auto id = WholeNumber<long long>(value.value("id", json()));
  const auto score = WholeNumber<int>(value.value("score", json()));
  const json name = value.value("name", json());
  if (!rank || !id || !score || !name.is_string()) return std::nullopt;
  return BoardEntry{*rank, *id, name.get<std::string>(), *score};
}

bool ReadEntries(const json& list, std::vector<BoardEntry>& entries) {
  if (!list.is_array()) return false;
  for (const json& item : list) {
    const auto entry = ReadEntry(item);
    // Entries read before the bad one stay in the vector; ReadBoardPage then drops the whole page.
    if (!entry) return false;
    entries.push_back(*entry);
  }
  return true;
}

}  // namespace

std::optional<BoardPage> ReadBoardPage(std::string_view body) {
  const json board = Parse(body);
  if (board.is_null()) return std::nullopt;
  BoardPage page;
  const auto players = WholeNumber<int>(board.value("players", json()));
  // "top" must be present, while a missing "around" reads as an empty list; an "around" that is
  // null still fails.
  if (!players || !ReadEntries(board.value("top", json()), page.top) ||
      !ReadEntries(board.value("around", json::array()), page.around))
    return std::nullopt;
  page.players = *players;
  return page;
}

std::optional<std::string> ReadRunCode(std::string_view body) {
  const json run = Parse(body);
  if (run.is_null() || !run.value("code", json()).is_string()) return std::nullopt;
  std::string code = run["code"].get<std::string>();
  if (code.empty()) return std::nullopt;
  return code;
}

std::optional<SubmittedRun> ReadSubmittedRun(std::string_view body) {
  const json run = Parse(body);
  if (run.is_null()) return std::nullopt;
  const auto id = WholeNumber<long long>(run.value("id", json()));
  if (!id || *id <= 0) return std::nullopt;
  // Any value but null counts as held, even an empty string.
  const bool held = !run.value("held", json()).is_null();
  // Only a JSON true equals true, so a missing "best" or the text "true" leaves the run off the
  // board.
  return SubmittedRun{*id, !held && run.value("best", json()) == true};
}

SubmitOutcome SubmitOutcomeOf(int status, std::string_view body) {
  // A 409 with {"id": 7} is stored; one without a positive id falls through to refused.
  if (status == 201 || (status == 409 && ReadSubmittedRun(body))) return SubmitOutcome::kStored;
  if (status >= 400 && status < 500 && status != 429) return SubmitOutcome::kRefused;
  return SubmitOutcome::kTryLater;
}

std::string ReadRefusal(std::string_view body) {
  const json refusal = Parse(body);
  if (refusal.is_null() || !refusal.value("error", json()).is_string()) return {};
  return refusal["error"].get<std::string>();
}

}  // namespace Project::UI
