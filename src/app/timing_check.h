#pragma once
// Looks at a replayed run for timing no person has. The first case is the game's own autoplayer: it
// presses the frame a drift point comes alongside and lets go the frame that straightens the car
// onto the middle of the road, every time. Beside the replay the autoplayer's own driver (the
// expert's) watches each frame (it only looks: it never drives) and says when it would have pressed
// or let go; a run whose presses and releases nearly all fall on those very frames is held off a
// board. A person's timing scatters over several frames round those moments and meets them now and
// then.
#include <string>

#include "app/expert_driver.h"

namespace drift_app {

struct GameSession;

class TimingCheck {
 public:
  // Fewer changes of the finger than this tell too little to hold a run.
  static constexpr int kLeastChanges = 20;
  // Of a person's presses and releases, far fewer than this share fall on the autoplayer's frames.
  static constexpr double kMachineShare = 0.8;

  explicit TimingCheck(GameSession& g) : g_(g) {}
  // After every frame of the replay.
  void AfterFrame();
  // Why the run is held off a board; empty when a person could have played it.
  std::string HeldReason() const;

  int changes() const { return changes_; }
  int on_the_autoplayers_frames() const { return matches_; }

 private:
  GameSession& g_;
  ExpertDriver autoplayer_;
  bool decided_down_ = false;  // what the autoplayer would do in the coming frame
  bool autoplayer_down_ = false;
  bool finger_down_ = false;
  int changes_ = 0;
  int matches_ = 0;
};

}  // namespace drift_app
