#include "support/app/game_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/app/drift_process.h"

namespace test_support {
namespace {

constexpr double kToolTimeoutSeconds = 30;
// SDL drops a click that comes with the focus (a click that focuses a window), so a focus given
// to the window settles before anything is clicked.
constexpr auto kFocusSettles = std::chrono::milliseconds(300);

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

int ShellValue(const std::string& shell_lines, const std::string& name) {
  const std::string key = name + "=";
  std::istringstream lines(shell_lines);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(key)) return std::stoi(line.substr(key.size()));
  throw std::runtime_error("xdotool printed no " + name + " in: " + shell_lines);
}

}  // namespace

GameWindow::GameWindow(std::string display, std::filesystem::path xdotool)
    : display_(std::move(display)), xdotool_(std::move(xdotool)) {}

std::string GameWindow::Xdotool(const std::vector<std::string>& args, const std::string& step) {
  DriftRun run;
  run.args = args;
  run.env = {{"DISPLAY", display_}};
  run.timeout_seconds = kToolTimeoutSeconds;
  const DriftResult result = RunProgram(xdotool_.string(), run);
  Note(step);
  if (result.exit_code != 0) throw std::runtime_error("xdotool failed to " + step + ": " + result.Describe());
  return result.out;
}

std::string GameWindow::FocusedWindow() {
  return FirstLine(Xdotool({"getwindowfocus"}, "ask for the focus"));
}

void GameWindow::Find() {
  id_ =
      FirstLine(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Drift Hook$"}, "find the window"));
  const std::string geometry = Xdotool({"getwindowgeometry", "--shell", id_}, "measure the window");
  width_ = ShellValue(geometry, "WIDTH");
  height_ = ShellValue(geometry, "HEIGHT");
  if (FocusedWindow() == id_) return;
  Xdotool({"windowfocus", "--sync", id_}, "focus the window");
  std::this_thread::sleep_for(kFocusSettles);
  if (FocusedWindow() != id_) throw std::runtime_error("the game's window cannot get the keyboard focus");
}

void GameWindow::ClickAt(const Picture& view, double x, double y) {
  // The view keeps the screenshot's shape, as large as fits, centred in the window.
  const double scale =
      std::min(static_cast<double>(width_) / view.width(), static_cast<double>(height_) / view.height());
  const double left = (width_ - view.width() * scale) / 2, top = (height_ - view.height() * scale) / 2;
  const long window_x = std::lround(left + x * scale), window_y = std::lround(top + y * scale);
  Xdotool({"mousemove", "--window", id_, std::to_string(window_x), std::to_string(window_y)},
          "move the pointer to " + std::to_string(window_x) + "," + std::to_string(window_y));
  Xdotool({"click", "1"}, "click");
  Started();
}

void GameWindow::Started() {
  if (!first_click_) first_click_ = Clock::now();
}

void GameWindow::Press() {
  Xdotool({"mousedown", "1"}, "press");
}

void GameWindow::Release() {
  Xdotool({"mouseup", "1"}, "release");
}

void GameWindow::Key(const std::string& key) {
  Xdotool({"key", "--window", id_, key}, "key " + key);
  Started();
}

void GameWindow::KeyDown(const std::string& key) {
  Xdotool({"keydown", "--window", id_, key}, "hold " + key);
  Started();
}

void GameWindow::KeyUp(const std::string& key) {
  Xdotool({"keyup", "--window", id_, key}, "let go of " + key);
}

void GameWindow::Resize(int width, int height) {
  Xdotool({"windowsize", "--sync", id_, std::to_string(width), std::to_string(height)},
          "resize the window to " + std::to_string(width) + "x" + std::to_string(height));
  width_ = width;
  height_ = height;
}

void GameWindow::FocusAway() {
  const std::string desktop =
      FirstLine(Xdotool({"search", "--maxdepth", "0", "--name", ""}, "find the desktop"));
  Xdotool({"windowfocus", "--sync", desktop}, "focus the desktop");
}

void GameWindow::FocusBack() {
  Xdotool({"windowfocus", "--sync", id_}, "focus the window again");
  std::this_thread::sleep_for(kFocusSettles);
}

void GameWindow::WaitUntil(double seconds) {
  if (!first_click_) throw std::logic_error("WaitUntil counts from the first click");
  std::this_thread::sleep_until(
      *first_click_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

void GameWindow::Note(const std::string& what) {
  char when[32];
  std::snprintf(when, sizeof when, "%6.2f s  ", std::chrono::duration<double>(Clock::now() - start_).count());
  steps_.push_back(when + what);
}

std::string GameWindow::Timeline() const {
  std::string text = "steps, from the game's start:\n";
  for (const std::string& step : steps_) text += "  " + step + "\n";
  return text;
}

}  // namespace test_support
