#pragma once
// The game played in its real window on an X server of the tests' own, driven as a player drives
// it (support/app/game_window.h): a fresh store (holding the rows a test puts in), so many seconds
// of the game's loop, what the test does meanwhile, and then the last frame the game drew, where
// it drew its interface's texts and controls, and how it ended.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/app/drift_process.h"
#include "support/app/game_window.h"
#include "support/app/screen_picture.h"
#include "support/app/ui_boxes.h"
#include "support/app/xvfb_display.h"
#include "support/platform/scratch_dir.h"

namespace test_support {

struct WindowShot {
  DriftResult result;
  std::shared_ptr<ScratchDir> folder;
  std::filesystem::path progress;
  std::optional<Picture> view;  // the game's last frame
  std::optional<UiBoxes> ui;    // where it drew its texts and controls
  std::string problem;          // what went wrong driving the window or reading the frame
  std::string timeline;

  // The game ended by itself, kept its store and drew the frame it was asked for.
  bool Played() const;
  std::string Describe() const;
};

struct WindowRun {
  std::string size = "360x640";
  double seconds = 1;
  std::map<std::string, int> stored;
  std::vector<std::string> extra_args;
};

// The X server and xdotool the window tests share: started once for a test program's suites.
class TestDisplay {
 public:
  // Starts the server unless it runs; empty when the tests can go on, else why they cannot.
  static std::string Start();
  static void Stop();
  // The game as `how` asks, while `play` drives its window.
  static WindowShot Play(const WindowRun& how, const std::function<void(GameWindow&)>& play);

 private:
  static inline std::unique_ptr<XvfbDisplay> display_;
  static inline std::filesystem::path xdotool_;
};

}  // namespace test_support
