#include "game/progress/progress.h"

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
//   presence flags       "coop" (race mode), "disable_audio", "disable_haptic", "drift_learnt"
//                        (the value is always 1 and never read)
//   "level_seen"         the race level the menu last showed (an int)
//   "daily_best_N"       the best run on a day's road: "YYYY-MM-DD SCORE CODE", N the day's number
//                        modulo kDailyBestsKept (a later day takes its place)
//   "road_best_N"        the best run on a road chosen by its seed: "SEED SCORE CODE", N the seed
//                        modulo kRoadBestsKept
constexpr std::string_view kGems = "gem";
constexpr std::string_view kHighScore = "highscore";
constexpr std::string_view kExperience = "exp";
constexpr std::string_view kOwnedCars = "owncars";
constexpr std::string_view kEquippedCar = "currentcar";
constexpr std::string_view kRaceMode = "coop";
constexpr std::string_view kLevelSeen = "level_seen";
constexpr std::string_view kDriftLearnt = "drift_learnt";
constexpr std::string_view kSoundOff = "disable_audio";
constexpr std::string_view kVibrationOff = "disable_haptic";
constexpr char kCarSeparator = ',';
constexpr std::string_view kDailyBest = "daily_best_";
constexpr std::string_view kRoadBest = "road_best_";

std::string DailyBestKey(Day day) {
  return std::string(kDailyBest) + std::to_string(DailyRoadNumber(day) % Progress::kDailyBestsKept);
}

std::string RoadBestKey(std::uint64_t seed) {
  return std::string(kRoadBest) + std::to_string(seed % Progress::kRoadBestsKept);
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
    const std::size_t end = list.find(kCarSeparator, start);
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
