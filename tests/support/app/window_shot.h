#pragma once
// The game played in its real window on an X server of the tests' own, driven as a player drives
// it (support/app/game_window.h): a fresh store (holding the rows a test puts in), what the test
// does and waits to see meanwhile (support/app/window_sights.h), then the game asked to end as
// closing its window does; the view the test came for, where the game drew its interface's texts
// and controls in its last frame, and how it ended.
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
  std::optional<Picture> view;  // what the window showed when the test had seen what it came for
  std::optional<UiBoxes> ui;    // where the game's last frame drew its texts and controls
  // The game's last frame as it drew it, the same frame `ui` tells of (`view` may be some frames
  // earlier, and a text fading or popping in moves between the two).
  std::optional<Picture> last_frame;
  std::string problem;  // what went wrong driving the window or reading what it showed
  std::string timeline;

  // The test saw what it waited for, and the game ended when asked, keeping its store.
  bool Played() const;
  std::string Describe() const;
  // The view, as a file a person can look at (for a test's DRIFT_... folder of screens).
  void SaveView(const std::filesystem::path& png) const;
};

struct WindowRun {
  std::string size = "360x640";
  std::map<std::string, int> stored;
  std::vector<std::string> extra_args;
  // The road: the same every time, so the screens do not change from one run to the next.
  std::vector<std::string> road = {"--seed", "1"};
};

// What a test does in the window; it gives back the view it came for.
using WindowSteps = std::function<Picture(GameWindow&)>;

// The X server and xdotool the window tests share: started once for a test program's suites.
class TestDisplay {
 public:
  // Starts the server unless it runs; empty when the tests can go on, else why they cannot.
  static std::string Start();
  static void Stop();
  // The game as `how` asks, while `steps` drive its window.
  static WindowShot Play(const WindowRun& how, const WindowSteps& steps);
  // The store of the game being played, for steps that wait for what it holds.
  static const std::filesystem::path& Store() { return store_; }

 private:
  static inline std::unique_ptr<XvfbDisplay> display_;
  static inline std::filesystem::path xdotool_;
  static inline std::filesystem::path store_;
};

}  // namespace test_support
