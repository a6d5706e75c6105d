#pragma once
// What a scene can reach of the engine. Any service may be absent (null) in a unit test
// that does not need it; components that use one check for it.

namespace platform {

class RandomStreams;
class PrefStore;
class ResourceFolder;
class Input;
class PhysicsWorld;
class RenderWorld;
class AudioSystem;
class UiSystem;
class AnimationSystem;
class Vibration;
class SceneLoader;
class ContentLibrary;

struct Time {
  float delta = 0;            // length of the current step: the frame, or a physics step inside one
  float frame_delta = 0;      // length of the current frame
  float fixed_delta = 0.02f;  // physics step length
  double time = 0;            // frame time at the start of this frame
  long frame = 0;
  bool in_fixed_step = false;
  // The game's clock stands still (a pause card is up): frames step no time, while the
  // interface still lays out, takes clicks and draws.
  bool paused = false;
  float real_delta = 0;  // the frame's length on the clock, also while paused
};

struct Services {
  Time time;
  // The scene's random streams (one per part of the game that draws), seeded for each scene.
  RandomStreams* random = nullptr;
  PrefStore* prefs = nullptr;
  ResourceFolder* resources = nullptr;
  Input* input = nullptr;
  PhysicsWorld* physics = nullptr;
  RenderWorld* render = nullptr;
  AudioSystem* audio = nullptr;
  UiSystem* ui = nullptr;
  AnimationSystem* animation = nullptr;
  Vibration* vibration = nullptr;
  SceneLoader* scenes = nullptr;
  ContentLibrary* content = nullptr;
};

}  // namespace platform
