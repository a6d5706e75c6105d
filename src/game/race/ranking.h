#pragma once
// The live ranking of a race: one box per car, in place order, each with the place, the car's
// picture and its name ("Me" for the player). Every 0.2 s of physics time, while the screen is
// not held, it measures how far each car has come (the score markers passed, then the nearest
// point on the smoothed line of the drift ahead), sorts the rivals, slots the player's box in
// among them and writes the places. It keeps that order as data, which the boxes only show; at
// the end of the race it tells whoever listens (the result panels) the finishing order, or the
// share of the course the player completed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/race/npc_entry.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/signal.h"
#include "platform/scene/template.h"

namespace platform {
class ComponentRegistry;
class Node;
class Sprite;
}  // namespace platform

namespace Project::Game {

class PlayerBehaviour;
class SpawnNPC;

// One car in the ranking's order: its picture and its name ("Me" for the player).
struct RankedCar {
  std::shared_ptr<platform::Sprite> sprite;
  std::string name;
};

class Ranking : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set content. The ranking's own node holds only rank boxes: the player's and one
  // copy of `npc_rank_box` per rival. A box: child 0 the place label, child 1 the car's
  // image, child 2 the name label.
  platform::Template npc_rank_box;
  platform::Ref<platform::Node> player_rank_box;

  bool isActive() const { return is_active_; }
  void set_isActive(bool value) { is_active_ = value; }
  // Time since the last update; setting 0 restarts the interval.
  float time_cd() const { return time_cd_; }
  void set_time_cd(float value) { time_cd_ = value; }

  // The rivals in ranking order after the last update, and the player's last measure.
  const std::vector<NPCEntry>& rank_npc() const { return rank_npc_; }
  int player_index_select() const { return player_index_select_; }
  float player_distance() const { return player_distance_; }
  int player_distance_look_index() const { return player_distance_look_index_; }
  // Every car in the order the board shows, the player among the rivals.
  std::vector<RankedCar> ShownOrder() const;
  // The player's place (from 1) as the board shows it.
  int player_place() const { return player_slot_ + 1; }
  // The share the player completed, once the race is over by a crash.
  std::optional<int> completed_share() const { return completed_share_; }

  // The end of the race, for the result panels: the finishing order at the finish line; the
  // completed share of the course in whole percent at a crash.
  platform::Signal<const std::vector<RankedCar>&> finished;
  platform::Signal<int> over;

  // Race mode switched off: hides the player's box and removes the rivals' boxes.
  void OnClear();
  // The race starts: a box and a record for every rival now on the grid; places read "  - -".
  void OnRanking();
  // The player crossed the finish line: the shown order is the finishing order.
  void FinishResult();
  // The player crashed: the completed share of the course is measured where the car is.
  void OverResult();
  // The share of the course in whole percent for a car that has passed `markers` score markers
  // and is nearest to point `look_index` of the `points` on its line. It never falls as the car
  // gets further and stays below 100, which only a finish earns.
  static int CompletedShare(int markers, int look_index, int points);

  // The one way a box is filled: the picture at `width` high, keeping its proportions.
  static void SetRankBox(platform::Node& box, const std::shared_ptr<platform::Sprite>& sprite,
                         const std::string& name, float width);

  void FixedUpdate() override;

  static constexpr float kInterval = 0.2f;
  static constexpr float kSearchRadius = 5.0f;
  static constexpr float kRivalImageHeight = 50.0f;
  static constexpr float kPlayerImageHeight = 80.0f;
  static constexpr int kPlayerStartIndex = 2;
  static constexpr const char* kNoPlace = "  - -";

 private:
  void UpdateRanking();
  void MeasureRivals();
  void SortRivals();
  void FillRivalBoxes();
  void PlacePlayerBox();
  void WritePlaces();
  int CrashShare();
  void RemoveRivalBoxes();
  void HideBoard();

  platform::Ref<PlayerBehaviour> player_;
  platform::Ref<SpawnNPC> npcs_;
  std::vector<NPCEntry> rank_npc_;
  bool is_active_ = false;
  float time_cd_ = 0;
  int player_index_select_ = 0;
  float player_distance_ = 0;
  int player_distance_look_index_ = 0;
  // Where the player's box stands among the rivals' boxes.
  int player_slot_ = 0;
  std::shared_ptr<platform::Sprite> player_sprite_;
  std::optional<int> completed_share_;
};

}  // namespace Project::Game
