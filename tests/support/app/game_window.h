#pragma once
// The game's window on a test's X display, played through xdotool as a player plays it with a
// mouse: real pointer and focus events that reach the game through the X server.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/app/screen_picture.h"

namespace test_support {

class GameWindow {
 public:
  using Clock = std::chrono::steady_clock;

  // `display` is the DISPLAY value; the times in the timeline count from now.
  GameWindow(std::string display, std::filesystem::path xdotool);

  // Waits until the game's window shows (throws when it does not), and makes sure it has the
  // keyboard focus, as a window manager would give it; throws when it cannot have it.
  void Find();

  // Moves the pointer onto a point of the game view, given in the pixels of a screenshot of that
  // view (the view is letterboxed in the window), and clicks the left button there.
  void ClickAt(const Picture& view, double x, double y);
  // The left button, where the pointer is.
  void Press();
  void Release();
  // A key pressed and let go on the window, by its X name ("F11", "space", "Escape", "Tab",
  // "Return", "Down"), or held down and let go of apart. The first key counts as a first click.
  void Key(const std::string& key);
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  // Makes the window this many pixels wide and high, as a phone turned sideways and back does.
  void Resize(int width, int height);
  // Gives the keyboard focus to the desktop behind the window, and back to the window.
  void FocusAway();
  void FocusBack();
  // Sleeps until `seconds` after the first click (or key).
  void WaitUntil(double seconds);

  // Puts something the test saw into the timeline, with its time.
  void Note(const std::string& what);
  // Each step with its time, for a failing expectation.
  std::string Timeline() const;

 private:
  // Runs xdotool with these arguments and returns what it printed; throws when it fails.
  std::string Xdotool(const std::vector<std::string>& args, const std::string& step);
  std::string FocusedWindow();
  void Started();

  std::string display_;
  std::filesystem::path xdotool_;
  Clock::time_point start_ = Clock::now();
  std::optional<Clock::time_point> first_click_;
  std::string id_;
  int width_ = 0, height_ = 0;
  std::vector<std::string> steps_;
};

}  // namespace test_support
