#include "support/app/window_shot.h"

#include <future>

#include "support/app/store_files.h"

namespace test_support {

namespace fs = std::filesystem;

bool WindowShot::Played() const {
  return problem.empty() && result.exit_code == 0 && !result.HasSanitizerReport() && view &&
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

WindowShot TestDisplay::Play(const WindowRun& how, const std::function<void(GameWindow&)>& play) {
  WindowShot shot;
  shot.folder = std::make_shared<ScratchDir>();
  shot.progress = shot.folder->path() / "progress.db";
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
  const fs::path png = shot.folder->path() / "view.png";
  const fs::path boxes = shot.folder->path() / "boxes.json";
  DriftRun run;
  run.args = {"--window",     how.size,
              "--seed",       "1",
              "--seconds",    std::to_string(how.seconds),
              "--prefs",      shot.progress.string(),
              "--screenshot", png.string(),
              "--ui-boxes",   boxes.string()};
  run.args.insert(run.args.end(), how.extra_args.begin(), how.extra_args.end());
  run.env = {{"DISPLAY", display_->name()}};
  run.timeout_seconds = how.seconds + 60;
  GameWindow window(display_->name(), xdotool_);
  auto game = std::async(std::launch::async, [run] { return RunDrift(run); });
  try {
    window.Find();
    play(window);
  } catch (const std::exception& e) {
    shot.problem = e.what();
  }
  shot.result = game.get();
  window.Note("the game ended (its loop ran " + std::to_string(how.seconds) + " s)");
  shot.timeline = window.Timeline();
  try {
    if (shot.problem.empty()) {
      shot.view = Picture::Load(png);
      shot.ui = UiBoxes::Load(boxes);
    }
  } catch (const std::exception& e) {
    shot.problem = e.what();
  }
  return shot;
}

}  // namespace test_support
