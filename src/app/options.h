#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

#include "game/support/daily_road.h"

namespace drift_app {

// The menu's mode toggle: solo runs on an endless track, or races against rival cars.
enum class GameMode { kSolo, kRace };

// The sizes a window, or a recording's view, may have: each side in pixels.
inline constexpr int kSmallestSide = 100;
inline constexpr int kLargestSide = 16384;
// Whether `width` x `height` is a view the game can be shown at.
constexpr bool IsViewSize(long long width, long long height) {
  return width >= kSmallestSide && height >= kSmallestSide && width <= kLargestSide && height <= kLargestSide;
}

// Who the autoplayer plays as: itself, reading the road, or a newcomer who knows only what the
// drift hint says and acts on it a person's reaction later.
enum class PlayerKind { kExpert, kNewcomer };

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool human_like = false;  // the autoplayer's presses and releases come a person's moment late
  bool summary = false;
  std::optional<GameMode> mode;  // the autoplayer switches the menu to it; none keeps the stored one
  PlayerKind player = PlayerKind::kExpert;
  int reaction_ms = 250;                   // the newcomer's
  std::optional<unsigned long long> seed;  // the road of every run (--seed), else of the first
  // No --seed: each scene after the first gets a new road, drawn from the seed (set for a session).
  bool fresh_roads = false;
  std::optional<Project::Game::Day> daily;  // --daily: every run on that day's road
  std::string verify_code;                  // --verify: replay this run code (or link) headless
  std::string watch_code;                   // --watch: play this run code (or link) back in a window
  std::string race_code;                    // --race: drive this run code's road with the run as a ghost
  std::string server;                       // --server: the score service's address; "": none, no network
  std::optional<double> seconds;            // simulated time limit
  std::string prefs_file;                   // empty: the default store (in memory when headless)
  std::string scene;                        // a scene file to show instead of the game (e.g. "sandbox")
  std::string screenshot;                   // write the last frame here
  std::string ui_boxes;                     // write where the last frame drew the interface here
  std::string record_file;                  // write every frame's input here
  std::string replay_file;                  // play this recorded input (on its own seed) instead of a finger
  int runs = 0;                             // stop after this many runs (0: play until the time is up)
  std::optional<int> fps;                   // headless: the simulated display's rate (60); a window: its cap
  bool show_frame_times = false;            // the frame-time overlay from the start (F3 toggles it)
  std::string frame_log;                    // write the time between frames shown in the window here
  int window_width = 0, window_height = 0;
  bool fullscreen = false;
  bool help = false;
  bool demo = false;  // set when there is no display: the autoplayer's demo plays headless instead

  int simulated_fps() const { return fps.value_or(60); }
};

struct ParseResult {
  Options options;
  std::string error;  // one line, empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace drift_app
