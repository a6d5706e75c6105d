#pragma once
// What the game keeps between runs, by meaning: the gem balance, the best solo score, race
// experience, the cars owned and the one equipped, the chosen mode, the level the menu last showed,
// whether the drift hint is learnt, the two switches of the settings, the best run on each
// daily road and on the last seeded roads, with its code (for the ghost that drives it again), and
// what the score service knows the player by: the install id, the display name, the daily runs
// waiting to be sent and the player's run on the day's board. It is a view
// of the engine's store (platform::PrefStore) and the one place that knows the store's keys and formats
// (progress.cpp). Every change is one change of the store (add to a counter, raise a best, add a
// car to the list), so two copies of the game sharing a store keep what each of them won. Without a
// store it reads as a fresh player's and keeps nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/support/daily_road.h"

namespace platform {
class Component;
class PrefStore;
}  // namespace platform

namespace Project::Game {

class Progress {
 public:
  explicit Progress(platform::PrefStore* store) : store_(store) {}
  // The progress of the component's scene.
  static Progress Of(const platform::Component& component);
  // Whether anything is kept at all: false without a store.
  bool kept() const { return store_ != nullptr; }

  // Gems. Adding a negative amount spends; adding 0 keeps a counter that was never stored as 0.
  int gems() const;
  void AddGems(int amount);

  // The best solo score, kept only when a run beats it; 0 before the first.
  int high_score() const;
  void KeepHighScore();
  void RaiseHighScore(int score);

  // Race experience.
  int experience() const;
  void KeepExperience();
  void AddExperience(int amount);

  // Cars. Every player owns and starts with the default car.
  void KeepStartingCar();
  std::string owned_cars() const;
  bool Owns(std::string_view car) const;
  void OwnCar(std::string_view car);
  std::string equipped_car() const;
  void EquipCar(std::string_view car);

  // The mode the menu shows: race, or solo; and whether the solo road is the day's road.
  bool race_mode() const;
  void SetRaceMode(bool race);
  bool daily_mode() const;
  void SetDailyMode(bool daily);

  // The race level the menu last showed; none before the first race face.
  std::optional<int> level_seen() const;
  void SetLevelSeen(int level);

  bool drift_learnt() const;
  void SetDriftLearnt(bool learnt);

  // The best run on a road, with its run code.
  struct BestRun {
    int score = 0;
    std::string code;
    bool operator==(const BestRun&) const = default;
  };
  // The best on each day's road, kept for the last kDailyBestsKept days (a later day takes the
  // place of the day that many before it).
  std::optional<BestRun> daily_best(Day day) const;
  void KeepDailyBest(Day day, int score, std::string_view code);
  // The best on a road chosen by its seed, for a few of the roads played last.
  std::optional<BestRun> road_best(std::uint64_t seed) const;
  void KeepRoadBest(std::uint64_t seed, int score, std::string_view code);
  static constexpr int kDailyBestsKept = 32;
  static constexpr int kRoadBestsKept = 16;

  // The last run the player finished, to share: its score, its road (a day's, else its seed) and
  // its code.
  struct LastRun {
    int score = 0;
    std::optional<Day> day;
    std::uint64_t seed = 0;
    std::string code;
    bool operator==(const LastRun&) const = default;
  };
  std::optional<LastRun> last_run() const;
  void KeepLastRun(const LastRun& run);

  // The install id the score service knows this player by: 128 random bits as 32 lowercase hex
  // digits, made the first time it is asked for and kept from then on; "" without a store.
  std::string InstallId();
  // The display name the player chose for the board; "" before they choose one.
  std::string player_name() const;
  void SetPlayerName(std::string_view name);

  // Finished daily runs waiting to be sent to the score service, a few at most: when the queue is
  // full the run of the oldest day with the lowest score makes room (or the new run is not kept, when
  // it is that one). A code already waiting is not kept twice.
  struct QueuedRun {
    Day day;
    int score = 0;
    std::string code;
    bool operator==(const QueuedRun&) const = default;
  };
  std::vector<QueuedRun> queued_runs() const;
  void QueueRun(Day day, int score, std::string_view code);
  void DropQueuedRun(std::string_view code);
  static constexpr int kQueuedRunsKept = 8;
  // The id the service gave a run of the player's on that day's board (the board shows the runs
  // around it); none for another day.
  std::optional<long long> board_run(Day day) const;
  void SetBoardRun(Day day, long long id);

  bool sound_off() const;
  void SetSoundOff(bool off);
  // The best run of the road drives beside the player's as a ghost, unless this is set.
  bool ghosts_off() const;
  void SetGhostsOff(bool off);
  bool vibration_off() const;
  void SetVibrationOff(bool off);

 private:
  bool Flag(std::string_view key) const;
  std::optional<BestRun> Best(const std::string& key, std::string_view tag) const;
  void SetFlag(std::string_view key, bool on);

  platform::PrefStore* store_;
};

}  // namespace Project::Game
