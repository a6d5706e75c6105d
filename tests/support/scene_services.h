#pragma once
// The engine services that unit-test scenes use, made and wired in one place. A fixture derives
// from it (so its tests name `prefs`, `script`, `audio`... directly), says which parts its scene
// gets, and builds its engine from it; the parts it leaves out stay absent, as a test of what
// happens without them needs:
//
//   class GarageScene : public ::testing::Test, protected SceneServices {
//     GarageScene() : SceneServices(kPrefs | kResources | kUi | kAnimation) {}
//     TestEngine t{*this};
//   };
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random_streams.h"
#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/resources/resource_folder.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_system.h"

namespace test_support {

class SceneServices {
 public:
  enum Part : unsigned {
    kPrefs = 1 << 0,      // a store in memory (or the one given)
    kResources = 1 << 1,  // the game's resource folder (or the one given)
    kInput = 1 << 2,      // the finger, from `script`
    kAnimation = 1 << 3,
    kAudio = 1 << 4,  // silent
    kVibration = 1 << 5,
    kUi = 1 << 6,
    kRandom = 1 << 7,  // `random`, which a fixture may seed; else the engine's own
  };

  explicit SceneServices(unsigned parts, platform::PrefStore* store = nullptr,
                         platform::ResourceFolder* folder = nullptr)
      : parts_(parts), store_(store ? store : &prefs), folder_(folder ? folder : &resources) {
    input.SetDriver(&script);
  }
  SceneServices(const SceneServices&) = delete;
  SceneServices& operator=(const SceneServices&) = delete;

  platform::Services Wire() {
    platform::Services s;
    if (parts_ & kPrefs) s.prefs = store_;
    if (parts_ & kResources) s.resources = folder_;
    if (parts_ & kInput) s.input = &input;
    if (parts_ & kAnimation) s.animation = &animation;
    if (parts_ & kAudio) s.audio = &audio;
    if (parts_ & kVibration) s.vibration = &vibration;
    if (parts_ & kUi) s.ui = &ui;
    if (parts_ & kRandom) s.random = &random;
    return s;
  }
  // The systems that step with every frame.
  void AddSystems(platform::Engine& engine) {
    if (parts_ & kInput) engine.AddSystem(input);
    if (parts_ & kUi) engine.AddSystem(ui);
    if (parts_ & kAnimation) engine.AddSystem(animation);
  }

  platform::MemoryPrefStore prefs;
  platform::ResourceFolder resources{DRIFT_SOURCE_ASSET_DIR "/resources"};
  platform::Input input;
  platform::ScriptedInput script;
  platform::AnimationSystem animation;
  platform::AudioSystem audio{true};
  platform::Vibration vibration;
  platform::UiSystem ui;
  platform::RandomStreams random{12345};
  // Not wired at the start: a fixture adds it when its contacts should come from Box2D. It
  // outlives the scene, as it must.
  platform::PhysicsWorld physics;

 private:
  unsigned parts_;
  platform::PrefStore* store_;
  platform::ResourceFolder* folder_;
};

}  // namespace test_support
