#pragma once
// The track generator. It builds the track as a chain of pieces copied from templates, each
// attached at the exit anchor (child 0) of the one before: drift pieces from alternating
// left- and right-hand sets, each followed by a straight of random length, or after every
// `length_level`-th drift by a gem piece (solo) or the finish piece (race). Before its first
// frame it lays ten pieces after the scene's start piece; while active it adds two pieces
// and removes the two oldest whenever the player's car nears the front.
#include <optional>
#include <string>
#include <vector>

#include "game/support/daily_road.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace platform {
class ComponentRegistry;
class Node;
}  // namespace platform

namespace Project::Game {

class Path : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The generator of the scene; absent once its node has been destroyed.
  static Path* instance() { return instance_.get(); }

  // Editor-set content. Tracks: 1 the straight, 2 the gem piece (solo), 3 the finish piece
  // (race); 0 is not used. Each drift set: 0 and 1 in both modes, 2 in solo only.
  std::vector<platform::Template> Tracks;
  std::vector<platform::Template> drifts_left;
  std::vector<platform::Template> drifts_right;
  platform::Template gem;

  // The car the track grows ahead of (it grows when the car nears the front); unset, the scene's
  // PlayerBehaviour. Tests and tools that drive without one set it.
  platform::Ref<platform::Node> followed_car;

  bool isActive() const { return is_active_; }
  // True at the start of a run, which also decides whether the run drives the first road.
  void set_isActive(bool value);
  bool isCoop() const { return is_coop_; }
  void set_isCoop(bool value) { is_coop_ = value; }
  // The first road, whose opening a solo run drives on while the drift hint still teaches: its
  // first kFirstRoadDrifts bends have none of the short turns, and its gem pieces there carry no
  // boost, so every bend leaves a new player the same time. Decided as the run starts, from the
  // player's progress.
  bool first_road() const { return first_road_; }
  void set_first_road(bool value) { first_road_ = value; }
  // The day whose road this is, for the day's road: everyone drives it the same, so it never
  // opens as the first road.
  const std::optional<Day>& daily_road() const { return daily_road_; }
  void set_daily_road(std::optional<Day> day) { daily_road_ = day; }

  // Lowers the upper bound of later straights' stretch by 0.3, within [1, 5].
  void ReduceSizeTrack();
  // Mirrors a piece: its children and grandchildren move to -x, flip their sprites and turn back.
  void Flip(platform::Node& temp);

  // Run-time state, for the interface and tests.
  float min_size_track() const { return min_size_track_; }
  float max_size_track() const { return max_size_track_; }
  float length_level() const { return length_level_; }
  // Drift pieces made so far: the drift number of the last one.
  float score_level() const { return score_level_; }
  int previous_track_index() const { return previous_track_index_; }

  // Before the menu's first frame: in race mode it places the rivals from the first drift piece.
  int StartOrder() const override { return kStartOrder; }
  void Awake() override;
  void Start() override;
  void Update() override;

  static constexpr int kStartOrder = -100;
  static constexpr int kInitialPieces = 10;
  static constexpr float kBuildDistance = 1.0f;
  static constexpr float kSizeStep = 0.3f;
  static constexpr float kGemRowLength = 1.4f;
  static constexpr int kStraightPiece = 1;
  static constexpr int kGemPiece = 2;
  static constexpr int kFinishPiece = 3;
  static constexpr int kBoostSection = 3;
  static constexpr int kFirstRoadDrifts = 22;

 private:
  void CreatePath();
  void NewTrackSingle();
  void NewTrackCoop();
  void SpawnGem(platform::Node& group_gem_transform);
  // Still in the first road's opening: the bend about to be made is one of its first.
  bool InFirstRoadOpening() const;
  // Takes the boost section (child 3) out of a gem piece of the first road.
  static void CalmGemPiece(platform::Node& gem_piece);

  // Copies the template at spawn_pos as the generator's last child and moves spawn_pos on to
  // the copy's exit anchor. Null, with the generator stopped, when there is nowhere to attach.
  platform::Node* Place(const platform::Template& piece);
  platform::Node* MakeDrift(int k);
  platform::Node* MakeStraight(float min_stretch, float max_stretch);
  void RemoveOldest();
  void RemoveOldestLine();
  // What a builder lacks of the templates it uses (special piece 0: none), or "".
  std::string MissingTemplate(int special_piece, std::size_t drifts) const;
  void Stop(const std::string& problem);

  static thread_local platform::Ref<Path> instance_;

  platform::Ref<platform::Node> spawn_pos_;
  float min_size_track_ = 0.5f;
  float max_size_track_ = 4.0f;
  float length_level_ = 11.0f;
  float score_level_ = 0;
  int previous_track_index_ = 0;
  int max_drift2_ = 1;
  bool is_drift_ = false;
  bool is_flip_ = false;
  bool is_active_ = false;
  bool is_coop_ = false;
  bool first_road_ = false;
  std::optional<Day> daily_road_;
  int line_cache_ = 0;
};

}  // namespace Project::Game
