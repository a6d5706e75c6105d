#pragma once
// A service that takes part in the frame loop. The engine calls each system's hooks at
// fixed points of every frame, in the order the systems were added.

namespace platform {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame: poll devices, read input.
  virtual void BeginFrame(Scene&) {}
  // After the behaviours' physics-step calls: step the world, deliver contacts.
  virtual void FixedStep(Scene&, float /*dt*/) {}
  // Before the frame steps: interface events (clicks) fire here.
  virtual void BeforeUpdate(Scene&) {}
  // After frame steps and routines: animation clips, particles.
  virtual void AfterUpdate(Scene&, float /*dt*/) {}
  // After the late steps: camera rig, then drawing.
  virtual void AfterLateUpdate(Scene&, float /*dt*/) {}
  virtual void Draw(Scene&) {}
  // The scene is about to be destroyed (a reload or the end of the program).
  virtual void SceneUnloading(Scene&) {}
};

}  // namespace platform
