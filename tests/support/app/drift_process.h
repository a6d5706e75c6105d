#pragma once
// Runs the real `drift` program as a player's machine would, with the environment, limits and user
// a test asks for, and collects what it printed and how it ended.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct DriftRun {
  std::vector<std::string> args;
  // Variables to set, or with nullopt to remove, on top of this process's environment (which
  // loses DISPLAY and WAYLAND_DISPLAY: a test opens no window unless it asks for one).
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  // Runs in the child just before the program starts: limits, signals, another user.
  std::function<void()> in_child;
  // Runs in the test once the program is started, with its process id (to end it).
  std::function<void(int pid)> started;
  double timeout_seconds = 120;
};

struct DriftResult {
  int exit_code = -1;  // -1 when a signal ended it
  int signal = 0;
  bool timed_out = false;
  std::string out;
  std::string err;

  std::vector<std::string> ErrLines() const;
  // A sanitizer's report or a runtime error anywhere in what the program printed.
  bool HasSanitizerReport() const;
  // Everything a failing expectation should show.
  std::string Describe() const;
};

DriftResult RunDrift(const DriftRun& run);
// Runs another program (a full path) the same way: a tool a test drives the game's window with.
DriftResult RunProgram(const std::string& program, const DriftRun& run);

// The usual headless run of the autoplayer on the store `prefs`, for `seconds` simulated seconds.
std::vector<std::string> AutoplayArgs(const std::string& prefs, double seconds, const char* mode = "solo");

}  // namespace test_support
