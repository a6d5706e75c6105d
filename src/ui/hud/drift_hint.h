#pragma once
// The first runs' lesson in the one touch. "HOLD" shows once a drift point ahead is where a press
// hooks it onto a circle that runs round on the road, and for as long as a press still does;
// "LET GO" shows once letting go brings the car onto the middle of the road after the turn, and
// for as long as it still does. So a player who acts on the word a person's reaction late is still
// in time, and the hint never names a moment that is already gone. It shows nothing for the point
// just rounded, nor while the run is paused or counting back in. Each good drift of a run the hint
// teaches gets a word of praise. A run in which the player made kGoodDrifts good drifts makes it
// learnt, at the run's end (never in the middle of one), and the player's progress remembers it;
// the settings' "?" shows it again.
#include <array>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace platform {
class Node;
}
namespace Project::Game {
class PlayerBehaviour;
}

namespace Project::UI {

class DriftHint : public platform::Behaviour {
 public:
  // What the hint tells the player to do now.
  enum class Cue { kNone, kHold, kLetGo };

  static constexpr std::string_view kHoldText = "HOLD";
  static constexpr std::string_view kLetGoText = "LET GO";
  // A good drift's word; one after another, round again.
  static constexpr std::array<std::string_view, 4> kPraise = {"NICE!", "GOOD!", "GREAT!", "SMOOTH!"};
  static constexpr float kPraiseSeconds = 0.8f;

  // Good drifts in one run that make the hint learnt when the run ends.
  static constexpr int kGoodDrifts = 5;

  // A press hooks the point onto a circle that runs on the road while the point lies no further
  // ahead of the car than this, no further behind, and the car is between these distances from it
  // (world units; the road runs 1.2 from its drift point and is 1.5 wide).
  static constexpr float kHoldFurthestAhead = 0.9f;
  static constexpr float kHoldFurthestBehind = 0.6f;
  static constexpr float kHoldNearest = 0.85f;
  static constexpr float kHoldFurthest = 1.5f;
  // The best press: where the circle runs along the road's middle, for a car inside it; for any
  // other, this far before the point comes alongside.
  static constexpr float kRoadRadius = 1.2f;
  static constexpr float kBestPressAhead = 0.3f;
  // Letting go is good while the car would end up this near the middle of the road after the
  // turn (the car is 0.4 wide).
  static constexpr float kOnTheRoad = 0.45f;
  // How long before the best press and the best release each word shows, where a press or a
  // release then is good already: about a person's reaction. Measured with `drift --player
  // newcomer` (docs/PERFORMANCE.md).
  static constexpr float kHoldLeadSeconds = 0.3f;
  static constexpr float kLetGoLeadSeconds = 0.25f;

  Cue cue() const { return cue_; }

  void Start() override;
  void LateUpdate() override;

 private:
  Cue CueFor(const Game::PlayerBehaviour& car) const;
  bool TimeToHold(const Game::PlayerBehaviour& car, const platform::Node& point) const;
  bool TimeToLetGo(const Game::PlayerBehaviour& car, const platform::Node& point) const;
  // The run is over: a run of enough good drifts makes the hint learnt.
  void RunEnded();
  void Show(Cue cue);

  Cue cue_ = Cue::kNone;
  bool learnt_ = false;
  bool running_ = false;
  bool was_drifting_ = false;
  int drift_point_score_ = -1;  // the drift number of the point being drifted round
  int good_drifts_ = 0;
  float praise_left_ = 0;
};

}  // namespace Project::UI
