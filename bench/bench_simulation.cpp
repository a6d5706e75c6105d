// Simulation cost: nanoseconds per simulated frame of the real main scene (headless, null
// renderer, null audio, the autoplayer driving), solo and in a race, and beside it the floor:
// a bare Box2D world holding the same shapes, moved the same way and stepped at the same rate.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "support/game_bench.h"
#include "support/resident_memory.h"

namespace {

using drift_bench::Mode;

void SimulatedFrame(benchmark::State& state, Mode mode) {
  auto g = drift_bench::DrivingGame(state, mode);
  if (!g) return;
  for (auto _ : state) g->engine->Frame(drift_bench::kFrame);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["nodes"] = static_cast<double>(g->engine->scene()->node_count());
}

// A race with state.range(0) rivals on the grid (the game's own holds four), in rows of two
// behind one another, timed from its start; the memory is this process's after the frames.
void RaceFrameWithRivals(benchmark::State& state) {
  std::string error;
  auto g = drift_bench::MakeGame(Mode::kRace, error);
  Project::Game::SpawnNPC* spawner = g ? Project::Game::SpawnNPC::instance() : nullptr;
  if (!spawner) {
    state.SkipWithError(g ? "the scene has no rival spawner" : error.c_str());
    return;
  }
  constexpr float kGridX = 0.38f, kFirstRowY = 0.85f, kRowGap = 1.7f;
  spawner->spawn_pos.clear();
  for (int i = 0; i < state.range(0); ++i)
    spawner->spawn_pos.push_back(
        {i % 2 ? kGridX : -kGridX, kFirstRowY - kRowGap * static_cast<float>(i / 2), 0});
  if (!drift_bench::RunUntil(*g, drift_bench::Driving)) {
    state.SkipWithError("the autoplayer never started a race");
    return;
  }
  const std::size_t ranked = spawner->Rank() ? spawner->Rank()->rank_npc().size() : 0;
  for (auto _ : state) g->engine->Frame(drift_bench::kFrame);
  state.counters["rivals_ranked"] = static_cast<double>(ranked);
  state.counters["rss_mb"] = drift_bench::ResidentBytes() / drift_bench::kMegabyte;
}

// The game's physics settings with nothing of the game: contacts are switched off before
// the solver as the game's world does (nothing is ever pushed apart), and no one listens.
class NoSolving : public b2ContactListener {
  void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

struct Pose {
  b2Vec2 position;
  float angle;
};

// The game's Box2D world copied body by body, with the moving bodies' poses recorded frame
// by frame as the game moved them, to be played back in a loop.
class FloorWorld {
 public:
  explicit FloorWorld(const b2World& game) : world_(b2Vec2(0, 0)) {
    world_.SetAllowSleeping(false);
    world_.SetContinuousPhysics(false);
    world_.SetContactListener(&no_solving_);
    for (const b2Body* body = game.GetBodyList(); body; body = body->GetNext()) {
      b2BodyDef def;
      def.type = body->GetType();
      def.position = body->GetPosition();
      def.angle = body->GetAngle();
      def.fixedRotation = body->IsFixedRotation();
      def.allowSleep = false;
      b2Body* copy = world_.CreateBody(&def);
      for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fixture;
        fixture.shape = f->GetShape();
        fixture.isSensor = f->IsSensor();
        fixture.filter = f->GetFilterData();
        fixture.density = f->GetDensity();
        copy->CreateFixture(&fixture);
      }
      if (def.type != b2_staticBody) moving_[body] = {copy, {}};
    }
  }

  // After a game frame: where the game's moving bodies are now (gone ones keep their last pose).
  void Record(const b2World& game) {
    for (const b2Body* body = game.GetBodyList(); body; body = body->GetNext())
      if (auto it = moving_.find(body); it != moving_.end())
        it->second.poses.push_back({body->GetPosition(), body->GetAngle()});
    ++recorded_frames_;
  }

  // One frame as the engine runs it: the bodies placed, then the fixed steps that are due. Kept
  // a function of its own so callgrind can count its instructions (frame_instructions.sh).
  [[gnu::noinline]] void Frame(float dt) {
    const std::size_t at = frame_++ % recorded_frames_;
    for (auto& [original, track] : moving_)
      if (!track.poses.empty()) {
        const Pose& pose = track.poses[std::min(at, track.poses.size() - 1)];
        track.copy->SetTransform(pose.position, pose.angle);
      }
    accumulator_ += dt;
    while (accumulator_ + 1e-7 >= kFixedDelta) {
      accumulator_ -= kFixedDelta;
      world_.Step(kFixedDelta, platform::PhysicsWorld::kVelocityIterations,
                  platform::PhysicsWorld::kPositionIterations);
    }
  }

  int body_count() const { return world_.GetBodyCount(); }

 private:
  static constexpr float kFixedDelta = 0.02f;
  struct Track {
    b2Body* copy;
    std::vector<Pose> poses;
  };
  NoSolving no_solving_;
  b2World world_;
  std::unordered_map<const b2Body*, Track> moving_;
  std::size_t recorded_frames_ = 0;
  std::size_t frame_ = 0;
  double accumulator_ = 0;
};

void BareBox2DFloor(benchmark::State& state, Mode mode) {
  auto g = drift_bench::DrivingGame(state, mode);
  if (!g) return;
  drift_bench::Frames(*g, 60);
  FloorWorld floor(g->physics.box2d_world());
  // Three seconds of driving, as far as the copied track reaches.
  for (int i = 0; i < 180; ++i) {
    g->engine->Frame(drift_bench::kFrame);
    floor.Record(g->physics.box2d_world());
  }
  for (auto _ : state) floor.Frame(drift_bench::kFrame);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bodies"] = floor.body_count();
}

// Five simulated minutes a repetition: menus, runs, crashes and restarts in their real mix.
const long kSimFrames = drift_bench::Sized(5 * drift_bench::kFramesPerMinute, 60);

}  // namespace

BENCHMARK_CAPTURE(SimulatedFrame, solo, Mode::kSolo)->Iterations(kSimFrames)->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(SimulatedFrame, race, Mode::kRace)->Iterations(kSimFrames)->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(BareBox2DFloor, solo, Mode::kSolo)->Iterations(kSimFrames)->Apply(drift_bench::Repeated);
BENCHMARK_CAPTURE(BareBox2DFloor, race, Mode::kRace)->Iterations(kSimFrames)->Apply(drift_bench::Repeated);

BENCHMARK(RaceFrameWithRivals)
    ->DenseRange(0, 8)
    ->Iterations(drift_bench::Sized(1800, 30))
    ->Unit(benchmark::kMicrosecond)
    ->Apply(drift_bench::Repeated);

BENCHMARK_MAIN();
