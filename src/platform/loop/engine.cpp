/*
 * Runs the loaded scene frame by frame and swaps scenes between frames. Advance turns elapsed time
 * into calls of Step, which leads the scene and the systems through one frame in a set order. A
 * requested scene waits in pending_load_ until Step has finished with the current one. Without a
 * scene Step returns at once, so the first has to come from LoadSceneNow.
 */
#include "platform/loop/engine.h"

#include <string>

#include "platform/core/log.h"

namespace platform {

Engine::Engine(Services services) : services_(services) {
  services_.scenes = this;
}

Engine::~Engine() {
  UnloadScene();
}

void Engine::UnloadScene() {
  if (!scene_) return;
  // Systems hear of it while the scene still exists, so they can let go of what they hold in it.
  for (EngineSystem* s : systems_) s->SceneUnloading(*scene_);
  scene_.reset();
}

void Engine::LoadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(scene_list_.size())) {
    LogNotice("there is no scene number " + std::to_string(index));
    return;
  }
  UnloadScene();
  physics_accumulator_ = 0;
  scene_ = std::make_unique<Scene>(services_, index);
  scene_list_[static_cast<std::size_t>(index)](*scene_);
}

void Engine::RequestScene(int index) {
  pending_load_ = index;
}

void Engine::Frame(float dt) {
  Step(dt, true);
}

void Engine::Advance(double elapsed) {
  // The clock is kept in exact sixtieths, so a simulated display at 30, 60, 120 or 240 Hz gives
  // whole game frames without drift; each frame still steps by the game's own kGameFrame.
  constexpr double kPeriod = 1.0 / 60.0;
  constexpr double kTolerance = 1e-6;
  game_clock_lag_ += elapsed;
  int frames = 0;
  while (game_clock_lag_ + kTolerance >= kPeriod && frames < kMaxGameFramesPerAdvance) {
    game_clock_lag_ -= kPeriod;
    ++frames;
  }
  // A whole period left over means the frame limit was hit: after a stall of 0.5 s, 30 frames are
  // due, 8 run and the other 22 are dropped.
  if (game_clock_lag_ >= kPeriod) game_clock_lag_ = 0;
  for (int i = 0; i < frames; ++i) Step(kGameFrame, i == frames - 1);
  if (frames == 0) Draw();
}

void Engine::Draw() {
  if (!scene_) return;
  for (EngineSystem* s : systems_) s->Draw(*scene_);
}

void Engine::Step(float dt, bool draw) {
  if (!scene_) return;
  Scene& scene = *scene_;
  Time& time = services_.time;
  time.real_delta = dt;
  // A paused frame still runs with a step of zero, so time.time stands still while time.frame
  // counts on.
  if (time.paused) dt = 0;
  time.frame_delta = dt;
  time.delta = dt;

  for (EngineSystem* s : systems_) s->BeginFrame(scene);
  scene.RunStarts();

  physics_accumulator_ += dt;
  int steps = 0;
  // A small tolerance keeps frames of exactly one step from skipping one by rounding.
  while (physics_accumulator_ + 1e-7 >= time.fixed_delta) {
    physics_accumulator_ -= time.fixed_delta;
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physics_accumulator_ = 0;
      break;
    }
    time.delta = time.fixed_delta;
    time.in_fixed_step = true;
    scene.RunFixedUpdate();
    for (EngineSystem* s : systems_) s->FixedStep(scene, time.fixed_delta);
    time.in_fixed_step = false;
    time.delta = dt;
  }

  scene.RunStarts();
  for (EngineSystem* s : systems_) s->BeforeUpdate(scene);
  scene.RunUpdate();
  scene.RunRoutines();
  for (EngineSystem* s : systems_) s->AfterUpdate(scene, dt);
  scene.RunLateUpdate();
  for (EngineSystem* s : systems_) s->AfterLateUpdate(scene, dt);
  if (draw) Draw();
  scene.EndFrame();

  time.time += dt;
  ++time.frame;

  if (pending_load_ >= 0) {
    const int index = pending_load_;
    // Cleared before loading, so a request made while the new scene is built is kept for the next
    // frame.
    pending_load_ = -1;
    LoadSceneNow(index);
  }
}

}  // namespace platform
