#pragma once
// The one-threaded frame loop: zero or more fixed physics steps, then frame steps,
// routines, late steps, drawing and end-of-frame destruction; plus the scene list.
#include <functional>
#include <memory>
#include <vector>

#include "platform/loop/engine_system.h"
#include "platform/loop/scene_loader.h"
#include "platform/scene/scene.h"

namespace platform {

class Engine : public SceneLoader {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(Services services);
  ~Engine() override;

  Services& services() { return services_; }
  Scene* scene() const { return scene_.get(); }

  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }
  void SetSceneList(std::vector<SceneBuilder> scenes) { scene_list_ = std::move(scenes); }

  // Builds the scene at index now (used at start-up).
  void LoadSceneNow(int index);
  // SceneLoader: takes effect at the end of the frame.
  void RequestScene(int index) override;
  int active_scene_index() const override { return scene_ ? scene_->build_index() : -1; }

  // Runs one game frame of the given length in seconds and draws it.
  void Frame(float dt);
  // Lets `elapsed` seconds of the player's time pass: the game runs on a clock of its own, in
  // whole frames of kGameFrame (none, one or several), and the last state is drawn once. The
  // game's per-frame steps are written for 60 frames a second, so a display of 30 or 240 Hz
  // plays the same game as one of 60.
  void Advance(double elapsed);
  static constexpr float kGameFrame = 1.0f / 60.0f;
  // Game frames that lag further behind than this are dropped rather than caught up.
  static constexpr int kMaxGameFramesPerAdvance = 8;
  // Frames run by the fixed-step loop that lag too far behind are dropped rather than
  // caught up, so a stall never turns into a burst of physics steps.
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

 private:
  void UnloadScene();
  void Step(float dt, bool draw);
  void Draw();

  Services services_;
  std::vector<EngineSystem*> systems_;
  std::vector<SceneBuilder> scene_list_;
  std::unique_ptr<Scene> scene_;
  int pending_load_ = -1;
  double physics_accumulator_ = 0;
  double game_clock_lag_ = 0;
};

}  // namespace platform
