#pragma once
// Smoke, wind and burn: particles emitted from the node in a cone around its up axis,
// growing or shrinking and changing colour over their life. The pool is fixed in size.
// Particles draw from their own random source, never the game's, so a run that draws
// nothing makes the same game decisions as one that does.
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/random.h"
#include "platform/core/vec3.h"
#include "platform/render/detail/world_renderer.h"

namespace platform {

class Sprite;

class ParticleEffect : public WorldRenderer {
 public:
  // Null draws a soft round dot.
  std::shared_ptr<Sprite> sprite;
  float emission_rate = 10;                        // particles per second while playing
  int burst_count = 0;                             // emitted at once by Play
  float particle_lifetime = 1;                     // seconds
  float start_speed_min = 1, start_speed_max = 1;  // world units per second
  float spread_degrees = 30;                       // width of the emission cone; 360 sends them every way
  float start_size = 0.3f, end_size = 0.3f;        // world units across
  Color start_color = Color::White();
  Color end_color = Color::White().WithAlpha(0);
  Vec3 drift;  // velocity added to every particle, world units per second
  // Particles stay where they were emitted when the node moves; otherwise they move with it.
  bool world_space = true;
  int max_particles = 100;
  bool play_on_awake = false;

  ParticleEffect();

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  bool IsPlaying() const { return playing_; }
  int particle_count() const { return live_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vec3 position;  // world, or the node's local space without world_space
    Vec3 velocity;
    float age = 0;
  };
  bool advances() const override { return true; }
  void Advance(float dt, bool simulate) override;
  void Draw(Painter& painter) override;
  void Emit(int count);
  void Age(float dt);

  std::vector<Particle> pool_;  // the first live_ are alive
  int live_ = 0;
  bool playing_ = false;
  bool awake_pending_ = false;
  int burst_pending_ = 0;
  float emission_due_ = 0;
  Random random_;
};

}  // namespace platform
