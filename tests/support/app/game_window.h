#pragma once
// The game's window on a test's X display, played through xdotool as a player plays it with a
// mouse: real pointer and focus events that reach the game through the X server. What the window
// shows is read from the X server, so a test waits for what it needs to see, as long as a busy
// machine takes to draw it, and never for a fixed time.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/app/screen_picture.h"

struct _XDisplay;

namespace test_support {

class GameWindow {
 public:
  using Clock = std::chrono::steady_clock;

  // `display` is the DISPLAY value; the times in the timeline count from now.
  GameWindow(std::string display, std::filesystem::path xdotool);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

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
  // "Return", "Down"), or held down and let go of apart.
  void Key(const std::string& key);
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  // Makes the window this many pixels wide and high, as a phone turned sideways and back does.
  void Resize(int width, int height);
  // Gives the keyboard focus to the desktop behind the window, and back to the window.
  void FocusAway();
  void FocusBack();
  // What the window shows now, as a screenshot of the game's view would.
  Picture Look();
  // Looks again and again until `shows` holds, and gives that picture; throws, saying `what` was
  // not seen, when it does not within `seconds` (a deadline far beyond a busy machine's delays).
  Picture WaitFor(const std::string& what, const std::function<bool(const Picture&)>& shows,
                  double seconds = 60);
  // Whether `shows` holds at some moment before `until` does (looking all the while); throws when
  // `until` never comes.
  bool SeenBefore(const std::string& what, const std::function<bool(const Picture&)>& shows,
                  const std::function<bool(const Picture&)>& until, double seconds = 60);
  // Whether `shows` holds at some moment within `seconds` (for what must not show: watched for far
  // longer than it would take to).
  bool SeenWithin(const std::string& what, const std::function<bool(const Picture&)>& shows, double seconds);

  // Puts something the test saw into the timeline, with its time.
  void Note(const std::string& what);
  // Each step with its time, for a failing expectation.
  std::string Timeline() const;

 private:
  // Runs xdotool with these arguments and returns what it printed; throws when it fails.
  std::string Xdotool(const std::vector<std::string>& args, const std::string& step);
  std::string FocusedWindow();

  std::string display_;
  std::filesystem::path xdotool_;
  Clock::time_point start_ = Clock::now();
  std::string id_;
  _XDisplay* x_ = nullptr;  // the test's own connection, to read the window's pixels
  int width_ = 0, height_ = 0;
  std::vector<std::string> steps_;
};

}  // namespace test_support
