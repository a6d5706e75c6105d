#pragma once
// A tiny engine for unit tests: a scene built in code, a simulated clock, and only the
// services a test asks for.
#include <functional>

#include "platform/core/random_streams.h"
#include "platform/loop/engine.h"
#include "support/scene_services.h"

namespace test_support {

class TestEngine {
 public:
  explicit TestEngine(platform::Services services = {}) : engine_(WithRandom(services, random_)) {
    engine_.SetSceneList({[](platform::Scene&) {}});
    engine_.LoadSceneNow(0);
  }
  // With the parts the fixture's services give, and their systems stepping.
  explicit TestEngine(SceneServices& services) : TestEngine(services.Wire()) { services.AddSystems(engine_); }
  platform::Engine& engine() { return engine_; }
  platform::Scene& scene() { return *engine_.scene(); }
  platform::Services& services() { return engine_.services(); }
  void Frame(float dt = 1.0f / 60.0f) { engine_.Frame(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

 private:
  static platform::Services WithRandom(platform::Services s, platform::RandomStreams& r) {
    if (!s.random) s.random = &r;
    return s;
  }
  platform::RandomStreams random_{12345};
  platform::Engine engine_;
};

}  // namespace test_support
