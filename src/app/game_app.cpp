#include "app/game_app.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_identity.h"
#include "app/code_replay.h"
#include "app/game_session.h"
#include "app/headless_session.h"
#include "app/input_tape.h"
#include "app/opened_run.h"
#include "app/run_report.h"
#include "app/run_watch.h"
#include "app/ui_boxes.h"
#include "app/verify_command.h"
#include "app/window_session.h"
#include "game/cars/player_behaviour.h"
#include "game/support/load_scene.h"
#include "platform/core/capabilities.h"
#include "platform/core/log.h"
#include "platform/loop/frame_driver.h"
#include "platform/render/software_backend.h"
#include "platform/resources/asset_dir.h"
#include "platform/resources/resource_name.h"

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

// A replay plays on what its recording was played on: the seed, the view's size and the
// progress, never the player's own store. A recording from another version of the game may play
// another run, and one from before tapes held progress plays on a fresh store.
void PlayAsRecorded(GameSession& g, const Tape& tape) {
  g.options.seed = tape.seed;
  g.options.fresh_roads = tape.fresh_roads;
  g.options.daily = tape.day;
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

// The recording's words for the session's road, beyond its seed.
std::string RoadWords(const Options& o) {
  if (o.daily) return "day=" + Project::Game::DayText(*o.daily);
  return o.fresh_roads ? "roads=fresh" : "";
}

// What a session holds while its frames run: in the browser that is after RunGame has returned.
struct Running {
  GameSession game;
  std::optional<Tape> tape;
  std::optional<TapePlayer> replay;
  std::optional<TapeRecorder> recorder;
  std::optional<RunWatch> runs;
  std::optional<HeadlessSession> headless;
  std::optional<WindowSession> window;
  std::optional<OpenedRun> opened;
  std::optional<Project::Game::RunRequest> next;  // the session the game asked for after this one
  int exit_code = 0;
};

// The process exit code: a file asked for that could not be written whole makes the run a
// failure, whatever it played.
int EndSession(Running& r) {
  GameSession& g = r.game;
  r.runs->report().Finish();
  // A run that ended just now is still on its way to the board.
  if (g.net) g.net->Settle();
  r.runs.reset();
  bool written = SaveScreenshot(g);
  if (!g.options.ui_boxes.empty())
    written =
        WriteUiBoxes(g.render->interface_boxes(), g.render->screen_size(), g.options.ui_boxes) && written;
  if (r.recorder) {
    g.engine->RemoveSystem(*r.recorder);
    written = r.recorder->Finish() && written;
  }
  g.input.SetDriver(g.autoplayer.get());
  return written ? 0 : 1;
}

// Progress another copy of the game kept (another browser tab) is taken in as it comes; the menu,
// which read the balance and the best as it opened, opens again to show them. A run under way
// shows them as it next reads them.
void ShowProgressKeptElsewhere(GameSession& g) {
  if (!g.prefs->TakeOutsideChanges()) return;
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  if (car && !car->isActive()) g.engine->RequestScene(Project::Game::kMainScene);
}

// What the loop calls once the session is built, and the display it paces its frames by.
struct SessionTurns {
  std::function<FrameTurn()> turn;
  platform::FramePacing pacing;
};

// The built session's recorder, report and frames: headless on the simulated clock, or in the
// window.
SessionTurns StartSession(const std::shared_ptr<Running>& running) {
  GameSession& g = running->game;
  if (running->tape) g.input.SetDriver(&running->replay.emplace(*running->tape));
  if (!g.options.record_file.empty()) {
    running->recorder.emplace(g.input, *g.taped_store, g.options.seed.value_or(1), g.render->screen_size(),
                              g.options.record_file, RoadWords(g.options));
    g.engine->AddSystem(*running->recorder);
  }
  // The demo tells a person what happened in each run; --summary keeps to JSON for programs.
  const bool words = g.options.demo && !g.options.summary;
  if (words) std::fputs(kDemoIntro, stdout);
  RunReport& report = running->runs
                          .emplace(g, g.options.summary || words ? stdout : nullptr,
                                   words ? RunReport::Style::kWords : RunReport::Style::kJson)
                          .report();
  std::function<FrameTurn()> turn;
  platform::FramePacing pacing;
  if (g.options.headless) {
    HeadlessSession& session =
        running->headless.emplace(g, report, running->replay ? &*running->replay : nullptr);
    turn = [&session, running] { return session.Turn(); };
  } else {
    WindowSession& session = running->window.emplace(g, report);
    turn = [&session, running] {
      ShowProgressKeptElsewhere(running->game);
      return session.Turn();
    };
    pacing = WindowFrames::Pacing(g.options, *g.window);
  }
  // A request from inside the game (the watch card's buttons, a board's row) ends the session.
  return {[turn = std::move(turn), running, &report] {
            FrameTurn done = turn();
            if (running->opened->AfterTurn(report)) done.kind = FrameTurn::Kind::kDone;
            return done;
          },
          pacing};
}

// The loop's turns where the game starts in steps: the build's steps first, a few to a turn as
// the driver's budget allows, then the session's own frames. A step that fails ends it there.
std::function<FrameTurn()> StartInSteps(const std::shared_ptr<Running>& running,
                                        std::vector<SessionStep> steps) {
  return [running, steps = std::move(steps), next = std::size_t{0},
          session = std::function<FrameTurn()>()]() mutable -> FrameTurn {
    if (session) return session();
    if (next < steps.size()) {
      if (steps[next++]()) return {FrameTurn::Kind::kSimulated};
      LogNotice(running->game.load_error);
      running->exit_code = 2;
      return {FrameTurn::Kind::kDone};
    }
    steps.clear();
    session = StartSession(running).turn;
    return {FrameTurn::Kind::kSimulated};
  };
}

// A session; `next`, once it is over on the desktop, what the game asked to open after it.
int PlaySession(const Options& options, const char* argv0, std::optional<Project::Game::RunRequest>& next) {
  auto running = std::make_shared<Running>();
  GameSession& g = running->game;
  g.options = options;
  // A report of the runs is made on the simulated clock; where headless runs are shown (the
  // browser's canvas), that is how a page asks for a repeatable demo to watch.
  if (g.options.summary && PlatformOffers(Capability::kShowsHeadlessRuns)) g.options.headless = true;
  g.assets = FindAssetDir(argv0, GameIdentity());
  if (g.assets.empty()) return 2;
  UseReplayAssets(g.assets);
  if (!options.verify_code.empty()) return VerifyCommand(options);
  std::optional<Tape>& tape = running->tape;
  if (!g.options.replay_file.empty()) {
    std::string error;
    tape = ReadTape(g.options.replay_file, error);
    if (!tape) {
      LogNotice(error);
      return 2;
    }
    PlayAsRecorded(g, *tape);
  }
  std::string refusal;
  if (!OpenCodes(g, refusal)) return 2;
  running->opened.emplace(g, std::move(refusal));
  std::vector<SessionStep> steps = SessionBuildSteps(g);
  const auto finish = [running] {
    if (running->runs) running->exit_code = EndSession(*running);
    running->next = Project::Game::TakeRunRequest();
    if (running->next && ReopenPageFor(*running->next)) running->next.reset();
  };
  if (PlatformOffers(Capability::kStartsInSteps)) {
    DriveFrames(StartInSteps(running, std::move(steps)), finish);
    return 0;  // the session goes on after this returns, and nobody reads the code
  }
  for (SessionStep& step : steps)
    if (!step()) {
      LogNotice(g.load_error);
      return 2;
    }
  const SessionTurns session = StartSession(running);
  DriveFrames(session.turn, finish, session.pacing);
  next = running->next;
  return running->exit_code;
}

}  // namespace

// A request from inside the game (the watch card's RACE IT, a board's row) opens the next session
// once this one is over.
int RunGame(const Options& options, const char* argv0) {
  Options session = options;
  for (;;) {
    std::optional<Project::Game::RunRequest> next;
    const int exit_code = PlaySession(session, argv0, next);
    if (!next) return exit_code;
    session = OptionsFor(options, *next);
  }
}

}  // namespace drift_app
