/*
 * Simulates and draws a pool of particles whose first live_ slots are in use, in no lasting order.
 * Play and Stop only change flags and pending amounts. The next Advance acts on them: it ages and
 * moves the live particles, then emits the burst and whatever the rate has built up. Draw turns
 * the live slots into coloured quads and hands them to the painter as one mesh.
 */
#include "platform/render/particle_effect.h"

#include <SDL_surface.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/core/mathf.h"
#include "platform/render/detail/painter.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

// Each effect gets its own sequence so two effects never emit in lockstep.
// Scenes on other threads (replays checked side by side) make effects too.
std::uint64_t NextEffectSeed() {
  static std::atomic<std::uint64_t> next{0x5eed};
  return next++;
}

// White with alpha falling off smoothly from the centre: a puff of smoke.
std::shared_ptr<Sprite> MakeSoftDot() {
  constexpr int kSize = 64;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < kSize; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres map into -1..1, so column 0 lies at -0.984 and column 63 at 0.984. The
      // corners are more than 1 from the middle, which the clamp below turns into zero alpha.
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      const float falloff = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      // Smoothstep flattens the slope at the centre and the rim: a falloff of 0.5 gives 0.5 and
      // alpha 128.
      row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(falloff * falloff * (3 - 2 * falloff) * 255));
    }
  }
  return std::make_shared<Sprite>("soft dot", surface, kSize);
}

// Made on first use and shared by every effect without a sprite. A failed attempt is kept as null
// and not retried.
const std::shared_ptr<Sprite>& SoftDot() {
  static const std::shared_ptr<Sprite> dot = MakeSoftDot();
  return dot;
}

Color Mix(Color a, Color b, float t) {
  return a + (b - a) * t;
}

}  // namespace

ParticleEffect::ParticleEffect() : random_(NextEffectSeed()) {}

void ParticleEffect::Play() {
  awake_pending_ = false;
  if (playing_) return;
  playing_ = true;
  burst_pending_ += burst_count;
}

void ParticleEffect::Stop() {
  // A Stop before the first Advance also cancels play_on_awake.
  awake_pending_ = false;
  playing_ = false;
  burst_pending_ = 0;
  emission_due_ = 0;
}

void ParticleEffect::OnEnable() {
  WorldRenderer::OnEnable();
  // Settings are often filled in after the component is added, so play_on_awake is read later.
  awake_pending_ = true;
}

void ParticleEffect::OnDisable() {
  WorldRenderer::OnDisable();
  Stop();
  // Stop leaves live particles to finish, so they are dropped here; the pool keeps its storage.
  live_ = 0;
}

void ParticleEffect::Advance(float dt, bool simulate) {
  if (awake_pending_) {
    awake_pending_ = false;
    if (play_on_awake) Play();
  }
  // Without simulation a burst is discarded rather than saved up, while playing_ stays as it is.
  if (!simulate) {
    burst_pending_ = 0;
    return;
  }
  const int capacity = std::max(0, max_particles);
  if (static_cast<int>(pool_.size()) != capacity) {
    pool_.resize(capacity);
    live_ = std::min(live_, capacity);
  }
  // Ageing comes first: it frees slots for new particles, and those are neither aged nor moved in
  // the step that emits them.
  Age(dt);
  Emit(burst_pending_);
  burst_pending_ = 0;
  if (playing_) {
    // The fraction carries over between steps. At 10 per second and 0.016 s steps, 0.16 is added
    // each time; the seventh reaches 1.12, emits one and keeps 0.12.
    emission_due_ += std::max(0.0f, emission_rate) * dt;
    const int due = TruncToInt(emission_due_);
    emission_due_ -= static_cast<float>(due);
    Emit(due);
  }
}

void ParticleEffect::Age(float dt) {
  for (int i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= particle_lifetime) {
      // The last live particle fills the gap, and i stays put so that the moved one is aged in
      // this pass too.
      p = pool_[--live_];
      continue;
    }
    p.position += (p.velocity + drift) * dt;
    ++i;
  }
}

// Particles that find no free slot are dropped, not queued for later.
void ParticleEffect::Emit(int count) {
  const Node& at = node();
  const float half_spread = spread_degrees * 0.5f * kDeg2Rad;
  for (; count > 0 && live_ < static_cast<int>(pool_.size()); --count) {
    const float angle = random_.Range(-half_spread, half_spread);
    const float speed = random_.Range(start_speed_min, start_speed_max);
    // Angle 0 points along the node's local up axis; a spread of 30 degrees gives angles from -15
    // to 15.
    const Vec3 local_velocity = Vec3{-std::sin(angle), std::cos(angle), 0} * speed;
    Particle& p = pool_[live_++];
    p.age = 0;
    if (world_space) {
      p.position = at.position();
      p.velocity = at.rotation().Rotate(local_velocity);
    } else {
      p.position = {};
      p.velocity = local_velocity;
    }
  }
}

void ParticleEffect::Draw(Painter& painter) {
  if (live_ == 0) return;
  const std::shared_ptr<Sprite>& picture = sprite ? sprite : SoftDot();
  if (!picture) return;
  auto& vertices = painter.vertices();
  auto& indices = painter.indices();
  vertices.clear();
  indices.clear();
  const Node& at = node();
  const float ppu = painter.pixels_per_unit();
  for (int i = 0; i < live_; ++i) {
    const Particle& p = pool_[i];
    // A lifetime of zero or less would divide by zero, so such particles take their end look at
    // once.
    const float t = particle_lifetime > 0 ? p.age / particle_lifetime : 1;
    const float half = Lerp(start_size, end_size, t) * ppu * 0.5f;
    const SDL_Color colour = ToSdlColor(Mix(start_color, end_color, t));
    const SDL_FPoint c = painter.WorldToView(world_space ? p.position : at.TransformPoint(p.position));
    const int v = static_cast<int>(vertices.size());
    vertices.push_back({{c.x - half, c.y - half}, colour, {0, 0}});
    vertices.push_back({{c.x + half, c.y - half}, colour, {1, 0}});
    vertices.push_back({{c.x + half, c.y + half}, colour, {1, 1}});
    vertices.push_back({{c.x - half, c.y + half}, colour, {0, 1}});
    // Both triangles share the diagonal v to v + 2, the index pattern SoftwareRaster::Triangles
    // recognises as one quad.
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  painter.Mesh(picture, vertices, indices);
}

}  // namespace platform
