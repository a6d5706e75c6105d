#include "app/game_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/app_identity.h"
#include "app/game_session.h"
#include "app/idle_rest.h"
#include "app/input_tape.h"
#include "app/run_report.h"
#include "app/window_frames.h"
#include "game/cars/player_behaviour.h"
#include "platform/core/log.h"
#include "platform/render/software_backend.h"
#include "platform/render/window_backend.h"
#include "platform/resources/asset_dir.h"
#include "platform/resources/resource_name.h"
#include "ui/back_key.h"

namespace drift_app {
namespace {

using namespace platform;

// A window's frames are captured as they are drawn, so the window asks for the next one instead.
// False when the screenshot could not be written (the backend said why).
bool SaveScreenshot(GameSession& g) {
  if (g.options.screenshot.empty()) return true;
  if (g.window) return !g.window->capture_failed();
  auto* software = dynamic_cast<SoftwareBackend*>(&g.render->backend());
  return software && software->SavePng(g.options.screenshot);
}

constexpr const char* kDemoIntro =
    "Drift Hook demo: there is no display here, so the built-in autoplayer plays instead, on a\n"
    "simulated clock with no window and no sound. It holds to hook the car onto the nearest drift\n"
    "point and lets go to shoot on; touching the road's edge ends a run and the next one starts.\n"
    "Each run is told in one line as it ends (--summary prints them as JSON). On a machine with a\n"
    "display, ./play.sh opens the game's window.\n";

// How long a headless session plays when --seconds does not say: until its runs are over when
// the autoplayer plays them, until the tape ends for a replay, and otherwise a minute.
std::optional<double> HeadlessSeconds(const Options& o, bool replay) {
  if (o.seconds) return o.seconds;
  if (replay || (o.runs > 0 && o.autoplay)) return std::nullopt;
  return 60.0;
}

// After every frame: tells the autoplayer when a run has ended; true once --runs are over.
bool RunsOver(GameSession& g, RunReport& report) {
  if (report.AfterFrame() && g.autoplayer) g.autoplayer->RunEnded();
  return g.options.runs > 0 && report.runs() >= g.options.runs;
}

void RunHeadless(GameSession& g, RunReport& report, TapePlayer* replay) {
  const double dt = 1.0 / g.options.simulated_fps();
  const std::optional<double> limit = HeadlessSeconds(g.options, replay != nullptr);
  double elapsed = 0;
  while (!(replay && replay->done())) {
    const double step = replay ? replay->next_dt() : dt;
    // Half a frame of slack, so adding up frame lengths never costs or adds a frame.
    if (limit && elapsed + step / 2 > *limit) break;
    // A tape holds the game's own frames; the simulated display runs the game on its clock.
    if (replay)
      g.engine->Frame(replay->next_dt());
    else
      g.engine->Advance(dt);
    elapsed += step;
    if (RunsOver(g, report)) break;
  }
}

// A replay plays on what its recording was played on: the seed, the view's size and the
// progress, never the player's own store. A recording from another version of the game may play
// another run, and one from before tapes held progress plays on a fresh store.
void PlayAsRecorded(GameSession& g, const Tape& tape) {
  g.options.seed = tape.seed;
  g.options.headless = true;
  g.replay_progress = tape.progress;
  const std::string path = PrintableName(g.options.replay_file);
  if (tape.format == 1) {
    LogNotice(path + " is a version 1 recording, which holds no progress: it replays on a fresh store");
    return;
  }
  g.options.window_width = static_cast<int>(tape.screen.x);
  g.options.window_height = static_cast<int>(tape.screen.y);
  if (tape.version != GameVersion())
    LogNotice(path + " was recorded by version " + PrintableName(tape.version) +
              " of the game and this is version " + GameVersion() + ": the replay may play a different run");
}

// No run is being driven and nobody else will start one: the menu, the pause card, or a run
// that has crashed or finished, while the player (not the autoplayer) has the controls.
bool WaitingForPlayer(const GameSession& g) {
  if (g.autoplayer) return false;
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  return !car || !car->isActive() || car->run_over() || Project::UI::PauseCardWaiting();
}

// Escape, a phone's back button, or a controller's B.
bool IsBackKey(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERBUTTONDOWN) return e.cbutton.button == SDL_CONTROLLER_BUTTON_B;
  return e.type == SDL_KEYDOWN && !e.key.repeat &&
         (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
}

bool IsPauseKey(const SDL_Event& e) {
  return e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
}

void RunWindow(GameSession& g, RunReport& report) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  IdleRest rest(last);
  WindowFrames frames(g.options, *g.window, *g.render);
  bool running = true;
  while (running) {
    if (rest.Resting(Clock::now(), WaitingForPlayer(g))) {
      // Sleeps until something happens (or the run's time limit comes closer).
      SDL_WaitEventTimeout(nullptr, 250);
      last = Clock::now();
      frames.Interrupted();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      rest.Event(Clock::now());
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
        g.window->SetFullscreen(!g.window->fullscreen());
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) frames.ToggleOverlay();
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Project::UI::PauseRun();
      if (IsBackKey(e) && g.engine->scene()) Project::UI::GoBack(*g.engine->scene());
      if (IsPauseKey(e)) Project::UI::PauseKey();
      g.input.HandleSdlEvent(e, g.render->screen_mapping());
      g.vibration.HandleSdlEvent(e);
    }
    const auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (g.options.seconds && std::chrono::duration<double>(now - start).count() >= *g.options.seconds) {
      if (!g.options.screenshot.empty()) {
        g.window->CaptureNextFrame(g.options.screenshot);
        g.engine->Frame(0);
      }
      break;
    }
    if (rest.Resting(now, WaitingForPlayer(g))) continue;
    // A long stall (a dragged window) must not become one huge step.
    if (dt > 0.1f) dt = 0.1f;
    g.engine->Advance(dt);
    if (RunsOver(g, report)) break;
    std::this_thread::sleep_until(frames.Shown(Clock::now()));
  }
}

}  // namespace

int RunGame(const Options& options, const char* argv0) {
  GameSession g;
  g.options = options;
  g.assets = FindAssetDir(argv0, GameIdentity());
  if (g.assets.empty()) return 2;
  std::optional<Tape> tape;
  if (!g.options.replay_file.empty()) {
    std::string error;
    tape = ReadTape(g.options.replay_file, error);
    if (!tape) {
      LogNotice(error);
      return 2;
    }
    PlayAsRecorded(g, *tape);
  }
  if (!BuildSession(g)) {
    LogNotice(g.load_error);
    return 2;
  }
  std::optional<TapePlayer> replay;
  if (tape) g.input.SetDriver(&replay.emplace(*tape));
  std::optional<TapeRecorder> recorder;
  if (!g.options.record_file.empty()) {
    recorder.emplace(g.input, *g.taped_store, g.options.seed.value_or(1), g.render->screen_size(),
                     g.options.record_file);
    g.engine->AddSystem(*recorder);
  }
  // The demo tells a person what happened in each run; --summary keeps to JSON for programs.
  const bool words = g.options.demo && !g.options.summary;
  if (words) std::fputs(kDemoIntro, stdout);
  RunReport report(*g.engine, g.options.seed.value_or(1), g.options.summary || words ? stdout : nullptr,
                   words ? RunReport::Style::kWords : RunReport::Style::kJson);
  g.engine->AddSystem(report);
  if (g.options.headless)
    RunHeadless(g, report, replay ? &*replay : nullptr);
  else
    RunWindow(g, report);
  report.Finish();
  g.engine->RemoveSystem(report);
  // A file asked for that could not be written whole makes the run a failure, whatever it played.
  bool written = SaveScreenshot(g);
  if (recorder) {
    g.engine->RemoveSystem(*recorder);
    written = recorder->Finish() && written;
  }
  g.input.SetDriver(g.autoplayer.get());
  return written ? 0 : 1;
}

}  // namespace drift_app
