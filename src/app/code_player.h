#pragma once
// Plays a run's code into a session: the menu's frames the code keeps, then START at the run's first
// frame and
// the finger as the code has it, frame by frame, with the code's pauses as frames in which the
// game's clock stands still. It takes the finger's place, so nothing a person does changes the
// run; a pause made by someone else (a window that lost focus) holds the code where it is. A run
// its code cut short (its session ended there) stands still at its last frame.
#include "app/run_code.h"
#include "platform/input/pointer_sample.h"
#include "platform/loop/engine_system.h"

namespace platform {
struct Time;
}

namespace drift_app {

class CodePlayer : public platform::InputDriver, public platform::EngineSystem {
 public:
  CodePlayer(const RunCode& code, platform::Time& time)
      : code_(code), time_(time), lead_in_left_(code.menu_frames) {}

  platform::PointerSample Sample(long frame) override;
  // In the first frame the menu places the race's rivals as often as the player's menu did; on the
  // run's first frame, after the interface's clicks, START, as a press of it would come.
  void BeforeUpdate(platform::Scene& scene) override;
  // The step after this one decides whether the next frame's clock stands still.
  void AfterLateUpdate(platform::Scene& scene, float dt) override;

  // Every frame of the run has been played.
  bool run_played() const { return lead_in_left_ == 0 && run_frame_ >= code_.frames; }
  // The run frame the next game frame plays (the run's length once it is played).
  long run_frame() const { return run_frame_; }

 private:
  struct Step {
    bool paused = false;
    bool down = false;
    bool starts_run = false;
    bool takes_event = false;
  };
  Step Next() const;
  void Take(const Step& step);

  const RunCode& code_;
  platform::Time& time_;
  int lead_in_left_;
  long run_frame_ = 0;
  std::size_t event_ = 0;
  bool down_ = false;
  bool starting_ = false;   // this frame is the run's first
  bool own_pause_ = false;  // the clock stands still for the code, not for someone else
  int sets_placed_ = 0;     // of the race's rivals
};

}  // namespace drift_app
