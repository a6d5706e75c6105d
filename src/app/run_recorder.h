#pragma once
// Keeps what a run's code needs while the run is played: its mode, road, car and play settings as
// it starts, and every change of the finger frame by frame, paused or not. The run report says when
// a run starts and ends.
#include <string>

#include "app/road_plan.h"
#include "app/run_code.h"
#include "platform/loop/engine_system.h"

namespace platform {
class Input;
struct Services;
}  // namespace platform

namespace drift_app {

class RunRecorder : public platform::EngineSystem {
 public:
  RunRecorder(const platform::Input& input, const platform::Services& services, const RoadPlan& roads)
      : input_(input), services_(services), roads_(roads) {}

  // The input has read this frame's finger in its own BeginFrame, which runs before this one.
  void BeginFrame(platform::Scene& scene) override;
  // A new scene's menu starts its count of frames.
  void SceneUnloading(platform::Scene& scene) override;
  // A run started in the frame just played, which is the run's first.
  void StartRun(bool race);
  // The run ended after `frames` game frames: its code.
  std::string FinishRun(long frames);

 private:
  const platform::Input& input_;
  const platform::Services& services_;
  const RoadPlan& roads_;
  RunCode code_;
  bool recording_ = false;
  bool down_ = false;         // in the frame just played
  bool down_before_ = false;  // in the frame before it
  bool paused_ = false;       // the frame just played was one of a pause
  long next_frame_ = 0;       // the run frame the next game frame is
  long menu_frames_ = 0;      // game frames of this scene before its run
};

}  // namespace drift_app
