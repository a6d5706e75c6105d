#include "support/app/window_shot.h"

#include <signal.h>

#include <chrono>
#include <future>

#include "support/app/store_files.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

// The game's loop runs at most this long; each test ends it as soon as it has seen what it looks for.
constexpr double kLongestGame = 240;

}  // namespace

bool WindowShot::Played() const {
  return problem.empty() && result.exit_code == 0 && !result.HasSanitizerReport() && view && ui &&
         fs::exists(progress);
}

std::string WindowShot::Describe() const {
  std::string why = problem.empty() ? "" : problem + "\n";
  if (problem.empty() && !fs::exists(progress)) why += "no store written\n";
  return why + timeline + result.Describe();
}

std::string TestDisplay::Start() {
  if (const std::string missing = MissingProgram({"Xvfb", "xdotool"}); !missing.empty())
    return missing +
           " is not installed (setup.sh installs xvfb and xdotool); the tests that play the "
           "game's window need it";
  if (display_) return "";
  xdotool_ = *FindProgram("xdotool");
  try {
    display_ = std::make_unique<XvfbDisplay>();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

void TestDisplay::Stop() {
  display_.reset();
}

WindowShot TestDisplay::Play(const WindowRun& how, const WindowSteps& steps) {
  WindowShot shot;
  shot.folder = std::make_shared<ScratchDir>();
  shot.progress = store_ = shot.folder->path() / "progress.db";
  if (!how.stored.empty()) {
    // The game makes its store, and the rows go in as another program would put them.
    DriftRun make;
    make.args = {"--headless", "--seconds", "0.1", "--prefs", shot.progress.string()};
    const DriftResult made = RunDrift(make);
    if (made.exit_code != 0) {
      shot.problem = "the game could not make its store\n" + made.Describe();
      return shot;
    }
    for (const auto& [key, value] : how.stored) PutNumber(shot.progress, key, value);
  }
  const fs::path boxes = shot.folder->path() / "boxes.json";
  const fs::path last_frame = shot.folder->path() / "last_frame.png";
  DriftRun run;
  run.args = {"--window",     how.size,
              "--seconds",    std::to_string(kLongestGame),
              "--prefs",      shot.progress.string(),
              "--ui-boxes",   boxes.string(),
              "--screenshot", last_frame.string()};
  run.args.insert(run.args.end(), how.road.begin(), how.road.end());
  run.args.insert(run.args.end(), how.extra_args.begin(), how.extra_args.end());
  // SDL drops a click that comes within moments of the focus, which a busy machine may deliver
  // together; a player's click never comes that soon.
  run.env = {{"DISPLAY", display_->name()}, {"SDL_MOUSE_FOCUS_CLICKTHROUGH", "1"}};
  run.timeout_seconds = kLongestGame + 60;
  std::promise<int> started;
  std::future<int> pid = started.get_future();
  run.started = [&started](int child) { started.set_value(child); };
  GameWindow window(display_->name(), xdotool_);
  auto game = std::async(std::launch::async, [run] { return RunDrift(run); });
  try {
    window.Find();
    shot.view = steps(window);
  } catch (const std::exception& e) {
    shot.problem = e.what();
  }
  // As closing the window does: SDL takes SIGTERM as a quit.
  if (pid.wait_for(std::chrono::seconds(60)) == std::future_status::ready) ::kill(pid.get(), SIGTERM);
  window.Note("asked the game to end");
  shot.result = game.get();
  window.Note("the game ended");
  shot.timeline = window.Timeline();
  try {
    if (shot.problem.empty()) {
      shot.ui = UiBoxes::Load(boxes);
      shot.last_frame = Picture::Load(last_frame);
    }
  } catch (const std::exception& e) {
    shot.problem = e.what();
  }
  return shot;
}

void WindowShot::SaveView(const fs::path& png) const {
  if (view) view->SavePng(png);
}

}  // namespace test_support
