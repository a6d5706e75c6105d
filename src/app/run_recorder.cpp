#include "app/run_recorder.h"

#include "app/input_tape.h"
#include "game/race/spawn_npc.h"
#include "platform/core/random_streams.h"
#include "platform/input/input.h"
#include "platform/scene/services.h"

namespace drift_app {

void RunRecorder::BeginFrame(platform::Scene&) {
  const bool paused_before = paused_;
  down_before_ = down_;
  down_ = input_.held();
  // A frame in which the game's clock stands still is a pause: it comes before the next game frame.
  paused_ = !(services_.time.frame_delta > 0);
  if (!recording_) {
    if (!paused_) ++menu_frames_;
    return;
  }
  const bool flips = down_ != down_before_;
  // A pause's first frame is kept whatever the finger does; its other frames when it changes.
  if (flips || (paused_ && !paused_before)) code_.events.push_back({next_frame_, paused_, flips});
  if (!paused_) ++next_frame_;
}

void RunRecorder::StartRun(bool race) {
  const Road& road = roads_.current();
  code_ = RunCode{};
  code_.version = GameVersion();
  code_.mode = race ? CodeMode::kRace : road.day ? CodeMode::kDaily : CodeMode::kSolo;
  code_.seed = services_.random ? services_.random->seed() : road.seed;
  if (road.day) code_.day = *road.day;
  if (const Project::Game::SpawnNPC* rivals = Project::Game::SpawnNPC::instance(); race && rivals)
    code_.rival_sets = rivals->sets_placed();
  code_.settings = ReadPlaySettings(services_, race);
  // The run's first frame was counted among the menu's.
  code_.menu_frames = KeptMenuFrames(menu_frames_ - 1);
  code_.finger_down_before = down_before_;
  if (down_ != down_before_) code_.events.push_back({0, false, true});
  next_frame_ = 1;
  recording_ = true;
}

void RunRecorder::SceneUnloading(platform::Scene&) {
  menu_frames_ = 0;
}

std::string RunRecorder::FinishRun(long frames) {
  recording_ = false;
  // A run longer than any code may hold still says so: its code is refused as too long.
  code_.frames = frames;
  std::erase_if(code_.events, [&](const InputEvent& event) { return event.frame >= code_.frames; });
  return EncodeRunCode(code_);
}

}  // namespace drift_app
