#include "game/progress/progress.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>

#include "game/cars/car_sprite.h"
#include "platform/prefs/pref_change.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/component.h"
#include "platform/scene/services.h"

namespace Project::Game {
namespace {

// The keys and formats every store the game has kept holds:
//   counters (ints)      "gem", "highscore", "exp"
//   "owncars"            the owned cars' names joined by "," in the order they were gained, the
//                        default car first
//   "currentcar"         the equipped car's name
//   presence flags       "coop" (race mode), "daily" (the day's road), "disable_audio",
//                        "disable_haptic", "no_ghost", "drift_learnt" (the value is always 1 and
//                        never read)
//   "level_seen"         the race level the menu last showed (an int)
//   "daily_best_N"       the best run on a day's road: "YYYY-MM-DD SCORE CODE", N the day's number
//                        modulo kDailyBestsKept (a later day takes its place)
//   "road_best_N"        the best run on a road chosen by its seed: "SEED SCORE CODE", N the seed
//                        modulo kRoadBestsKept
//   "last_run"           the last run finished: "ROAD SCORE CODE", ROAD its day (YYYY-MM-DD) or
//                        its seed
//   "install"            the install id, 32 lowercase hex digits: the first entry of a list, so
//                        two copies making one at once both keep the first stored
//   "player_name"        the display name for the board
//   "board_queue_N"      a daily run waiting for the score service: "YYYY-MM-DD SCORE CODE", N from
//                        0 to kQueuedRunsKept - 1
//   "board_run"          the player's run on a day's board: "YYYY-MM-DD ID"
constexpr std::string_view kGems = "gem";
constexpr std::string_view kHighScore = "highscore";
constexpr std::string_view kExperience = "exp";
constexpr std::string_view kOwnedCars = "owncars";
constexpr std::string_view kEquippedCar = "currentcar";
constexpr std::string_view kRaceMode = "coop";
constexpr std::string_view kDailyMode = "daily";
constexpr std::string_view kGhostsOff = "no_ghost";
constexpr std::string_view kLastRun = "last_run";
constexpr std::string_view kLevelSeen = "level_seen";
constexpr std::string_view kDriftLearnt = "drift_learnt";
constexpr std::string_view kSoundOff = "disable_audio";
constexpr std::string_view kVibrationOff = "disable_haptic";
constexpr char kListSeparator = ',';
constexpr std::string_view kDailyBest = "daily_best_";
constexpr std::string_view kRoadBest = "road_best_";
constexpr std::string_view kInstall = "install";
constexpr std::string_view kPlayerName = "player_name";
constexpr std::string_view kQueuedRun = "board_queue_";
constexpr std::string_view kBoardRun = "board_run";
constexpr std::size_t kInstallHexDigits = 32;

std::string DailyBestKey(Day day) {
  return std::string(kDailyBest) + std::to_string(DailyRoadNumber(day) % Progress::kDailyBestsKept);
}

std::string RoadBestKey(std::uint64_t seed) {
  return std::string(kRoadBest) + std::to_string(seed % Progress::kRoadBestsKept);
}

std::string QueuedRunKey(int slot) {
  return std::string(kQueuedRun) + std::to_string(slot);
}

bool IsInstallId(std::string_view text) {
  return text.size() == kInstallHexDigits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string NewInstallId() {
  std::random_device entropy;
  std::string id;
  for (std::size_t i = 0; i < kInstallHexDigits / 8; ++i) {
    char word[9];
    std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(entropy()));
    id += word;
  }
  return id;
}

// The run a full queue lets go first: the oldest day's, and of that day the lowest score.
bool GoesFirst(const Progress::QueuedRun& a, const Progress::QueuedRun& b) {
  return a.day != b.day ? a.day < b.day : a.score < b.score;
}

}  // namespace

Progress Progress::Of(const platform::Component& component) {
  return Progress(component.services().prefs);
}

int Progress::gems() const {
  return store_ ? store_->GetInt(kGems) : 0;
}

void Progress::AddGems(int amount) {
  if (store_ && (amount != 0 || !store_->HasKey(kGems))) store_->AddInt(kGems, amount);
}

int Progress::high_score() const {
  return store_ ? store_->GetInt(kHighScore) : 0;
}

void Progress::KeepHighScore() {
  if (store_ && !store_->HasKey(kHighScore)) store_->AddInt(kHighScore, 0);
}

void Progress::RaiseHighScore(int score) {
  if (store_) store_->RaiseInt(kHighScore, score);
}

int Progress::experience() const {
  return store_ ? store_->GetInt(kExperience) : 0;
}

void Progress::KeepExperience() {
  if (store_ && !store_->HasKey(kExperience)) store_->AddInt(kExperience, 0);
}

void Progress::AddExperience(int amount) {
  if (store_) store_->AddInt(kExperience, amount);
}

void Progress::KeepStartingCar() {
  if (!store_) return;
  if (!store_->HasKey(kOwnedCars)) store_->AddListEntry(kOwnedCars, kDefaultCar);
  if (!store_->HasKey(kEquippedCar)) store_->SetString(kEquippedCar, kDefaultCar);
}

std::string Progress::owned_cars() const {
  return store_ ? store_->GetString(kOwnedCars) : std::string(kDefaultCar);
}

bool Progress::Owns(std::string_view car) const {
  const std::string owned = owned_cars();
  const std::string_view list = owned;
  // One whole entry: an empty piece between two separators counts as an entry too.
  for (std::size_t start = 0;;) {
    const std::size_t end = list.find(kListSeparator, start);
    if (list.substr(start, end - start) == car) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

void Progress::OwnCar(std::string_view car) {
  if (store_) store_->AddListEntry(kOwnedCars, car);
}

std::string Progress::equipped_car() const {
  return store_ ? store_->GetString(kEquippedCar) : std::string(kDefaultCar);
}

void Progress::EquipCar(std::string_view car) {
  if (store_) store_->SetString(kEquippedCar, car);
}

bool Progress::race_mode() const {
  return Flag(kRaceMode);
}

void Progress::SetRaceMode(bool race) {
  SetFlag(kRaceMode, race);
}

std::optional<int> Progress::level_seen() const {
  if (!store_ || !store_->HasKey(kLevelSeen)) return std::nullopt;
  return store_->GetInt(kLevelSeen);
}

void Progress::SetLevelSeen(int level) {
  if (store_ && level_seen() != level) store_->SetInt(kLevelSeen, level);
}

bool Progress::drift_learnt() const {
  return Flag(kDriftLearnt);
}

void Progress::SetDriftLearnt(bool learnt) {
  SetFlag(kDriftLearnt, learnt);
}

std::optional<Progress::BestRun> Progress::daily_best(Day day) const {
  return Best(DailyBestKey(day), DayText(day));
}

void Progress::KeepDailyBest(Day day, int score, std::string_view code) {
  if (store_) store_->KeepBest(DailyBestKey(day), DayText(day), score, code);
}

std::optional<Progress::BestRun> Progress::road_best(std::uint64_t seed) const {
  return Best(RoadBestKey(seed), std::to_string(seed));
}

void Progress::KeepRoadBest(std::uint64_t seed, int score, std::string_view code) {
  if (store_) store_->KeepBest(RoadBestKey(seed), std::to_string(seed), score, code);
}

// A slot holds the best of whichever day or road came last to it.
std::optional<Progress::BestRun> Progress::Best(const std::string& key, std::string_view tag) const {
  if (!store_) return std::nullopt;
  const std::string record = store_->GetString(key);
  const auto fields = platform::ReadBestRecord(record);
  if (!fields || fields->tag != tag || fields->detail.empty()) return std::nullopt;
  return BestRun{fields->number, std::string(fields->detail)};
}

bool Progress::daily_mode() const {
  return Flag(kDailyMode);
}

void Progress::SetDailyMode(bool daily) {
  SetFlag(kDailyMode, daily);
}

std::optional<Progress::LastRun> Progress::last_run() const {
  if (!store_) return std::nullopt;
  const std::string record = store_->GetString(kLastRun);
  const auto fields = platform::ReadBestRecord(record);
  if (!fields || fields->detail.empty()) return std::nullopt;
  LastRun run{fields->number, ParseDay(fields->tag), 0, std::string(fields->detail)};
  if (!run.day) {
    const auto [end, error] =
        std::from_chars(fields->tag.data(), fields->tag.data() + fields->tag.size(), run.seed);
    if (error != std::errc() || end != fields->tag.data() + fields->tag.size()) return std::nullopt;
  }
  return run;
}

void Progress::KeepLastRun(const LastRun& run) {
  if (!store_) return;
  const std::string road = run.day ? DayText(*run.day) : std::to_string(run.seed);
  store_->SetString(kLastRun, platform::BestRecord(road, run.score, run.code));
}

bool Progress::ghosts_off() const {
  return Flag(kGhostsOff);
}

void Progress::SetGhostsOff(bool off) {
  SetFlag(kGhostsOff, off);
}

std::string Progress::InstallId() {
  if (!store_) return {};
  const auto first = [this] {
    const std::string list = store_->GetString(kInstall);
    return list.substr(0, list.find(kListSeparator));
  };
  if (const std::string kept = first(); IsInstallId(kept)) return kept;
  // None yet, or one a hand-edited store spoilt: a new one in its place.
  const std::string made = NewInstallId();
  if (store_->HasKey(kInstall))
    store_->SetString(kInstall, made);
  else
    store_->AddListEntry(kInstall, made);
  const std::string kept = first();
  return IsInstallId(kept) ? kept : made;
}

std::string Progress::player_name() const {
  return store_ ? store_->GetString(kPlayerName) : std::string();
}

void Progress::SetPlayerName(std::string_view name) {
  if (store_) store_->SetString(kPlayerName, name);
}

std::vector<Progress::QueuedRun> Progress::queued_runs() const {
  std::vector<QueuedRun> runs;
  if (!store_) return runs;
  for (int slot = 0; slot < kQueuedRunsKept; ++slot) {
    const std::string record = store_->GetString(QueuedRunKey(slot));
    const auto fields = platform::ReadBestRecord(record);
    const auto day = fields ? ParseDay(fields->tag) : std::nullopt;
    if (day && !fields->detail.empty()) runs.push_back({*day, fields->number, std::string(fields->detail)});
  }
  return runs;
}

void Progress::QueueRun(Day day, int score, std::string_view code) {
  if (!store_ || code.empty()) return;
  const QueuedRun run{day, score, std::string(code)};
  std::optional<int> free_slot;
  std::optional<int> first_to_go;
  QueuedRun going;
  for (int slot = 0; slot < kQueuedRunsKept; ++slot) {
    const std::string record = store_->GetString(QueuedRunKey(slot));
    const auto fields = platform::ReadBestRecord(record);
    const auto kept_day = fields ? ParseDay(fields->tag) : std::nullopt;
    if (!kept_day || fields->detail.empty()) {
      if (!free_slot) free_slot = slot;
      continue;
    }
    if (fields->detail == code) return;
    const QueuedRun kept{*kept_day, fields->number, std::string(fields->detail)};
    if (!first_to_go || GoesFirst(kept, going)) {
      first_to_go = slot;
      going = kept;
    }
  }
  const std::optional<int> slot = free_slot ? free_slot : GoesFirst(going, run) ? first_to_go : std::nullopt;
  if (slot) store_->SetString(QueuedRunKey(*slot), platform::BestRecord(DayText(day), score, code));
}

void Progress::DropQueuedRun(std::string_view code) {
  if (!store_) return;
  for (int slot = 0; slot < kQueuedRunsKept; ++slot) {
    const std::string key = QueuedRunKey(slot);
    const std::string record = store_->GetString(key);
    const auto fields = platform::ReadBestRecord(record);
    if (fields && fields->detail == code) store_->DeleteKey(key);
  }
}

std::optional<long long> Progress::board_run(Day day) const {
  if (!store_) return std::nullopt;
  const std::string record = store_->GetString(kBoardRun);
  const std::string tag = DayText(day) + ' ';
  if (!record.starts_with(tag)) return std::nullopt;
  long long id = 0;
  const char* first = record.data() + tag.size();
  const char* last = record.data() + record.size();
  const auto [end, error] = std::from_chars(first, last, id);
  if (error != std::errc() || end != last || id <= 0) return std::nullopt;
  return id;
}

void Progress::SetBoardRun(Day day, long long id) {
  if (store_) store_->SetString(kBoardRun, DayText(day) + ' ' + std::to_string(id));
}

bool Progress::sound_off() const {
  return Flag(kSoundOff);
}

void Progress::SetSoundOff(bool off) {
  SetFlag(kSoundOff, off);
}

bool Progress::vibration_off() const {
  return Flag(kVibrationOff);
}

void Progress::SetVibrationOff(bool off) {
  SetFlag(kVibrationOff, off);
}

bool Progress::Flag(std::string_view key) const {
  return store_ && store_->HasKey(key);
}

// A flag is its key's presence; the value stored is always 1 and never read.
void Progress::SetFlag(std::string_view key, bool on) {
  if (!store_) return;
  if (on)
    store_->SetInt(key, 1);
  else
    store_->DeleteKey(key);
}

}  // namespace Project::Game
