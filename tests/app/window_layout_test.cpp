// The first screens as the game lays them out in its real window, at a small phone's, a desktop
// window's and a large phone's sizes, and on a tall phone: every text clear of the others and of
// the controls it is not on, inside the view, small text readable against its ground, and every
// control large enough for a finger. The game says where it drew each text and control
// (--ui-boxes); the ground is read from its screenshot of the same frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/app/drift_process.h"
#include "support/app/game_window.h"
#include "support/app/screen_picture.h"
#include "support/app/store_files.h"
#include "support/app/ui_boxes.h"
#include "support/app/xvfb_display.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr double kMenuSeconds = 1.2;
// Keys a player presses one after another, a beat apart.
constexpr std::chrono::milliseconds kBeat{150};
// A name or a line of text never runs to the side of the view: this share of its width is kept.
constexpr double kSideMargin = 0.02;

struct Screen {
  std::string name;
  std::string size;
  std::map<std::string, int> stored;
  std::vector<std::string> keys;  // pressed in turn once the window shows
  double seconds = kMenuSeconds;
  // Where the texts and controls on top lie, when a panel covers the rest (all when empty).
  std::vector<std::string> on_top;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

struct Laid {
  std::string problem;
  std::unique_ptr<ScratchDir> folder;
  std::optional<UiBoxes> ui;
  std::optional<Picture> view;
};

class WindowLayout : public testing::TestWithParam<Screen> {
 protected:
  static void SetUpTestSuite() {
    missing_ = MissingProgram({"Xvfb", "xdotool"});
    if (!missing_.empty()) return;
    xdotool_ = *FindProgram("xdotool");
    try {
      display_ = std::make_unique<XvfbDisplay>();
    } catch (const std::exception& e) {
      start_error_ = e.what();
    }
  }
  static void TearDownTestSuite() { display_.reset(); }
  void SetUp() override {
    if (!missing_.empty())
      GTEST_SKIP() << missing_ << " is not installed (setup.sh installs xvfb and xdotool)";
    ASSERT_TRUE(display_) << start_error_;
  }

  // The screen as the game draws it in a window of its size on a fresh store holding `stored`.
  static Laid LayOut(const Screen& screen) {
    Laid laid;
    laid.folder = std::make_unique<ScratchDir>();
    const fs::path store = laid.folder->path() / "progress.db";
    const fs::path png = laid.folder->path() / "view.png";
    const fs::path boxes = laid.folder->path() / "boxes.json";
    if (!screen.stored.empty()) {
      DriftRun make;
      make.args = {"--headless", "--seconds", "0.1", "--prefs", store.string()};
      const DriftResult made = RunDrift(make);
      if (made.exit_code != 0) {
        laid.problem = "the game could not make its store\n" + made.Describe();
        return laid;
      }
      for (const auto& [key, value] : screen.stored) PutNumber(store, key, value);
    }
    DriftRun run;
    run.args = {"--window",   screen.size,    "--seed",
                "1",          "--seconds",    std::to_string(screen.seconds),
                "--prefs",    store.string(), "--screenshot",
                png.string(), "--ui-boxes",   boxes.string()};
    run.env = {{"DISPLAY", display_->name()}};
    run.timeout_seconds = screen.seconds + 60;
    GameWindow window(display_->name(), xdotool_);
    auto game = std::async(std::launch::async, [run] { return RunDrift(run); });
    try {
      window.Find();
      for (const std::string& key : screen.keys) {
        window.Key(key);
        std::this_thread::sleep_for(kBeat);
      }
    } catch (const std::exception& e) {
      laid.problem = e.what();
    }
    const DriftResult result = game.get();
    if (result.exit_code != 0 || result.HasSanitizerReport())
      laid.problem += "\n" + window.Timeline() + result.Describe();
    if (!laid.problem.empty()) return laid;
    try {
      laid.ui = UiBoxes::Load(boxes).Under(screen.on_top);
      laid.view = Picture::Load(png);
    } catch (const std::exception& e) {
      laid.problem = e.what();
    }
    KeepForALook(screen, png);
    return laid;
  }

  // DRIFT_LAYOUT_SHOTS names a folder where a person can look at every screen the test laid out.
  static void KeepForALook(const Screen& screen, const fs::path& png) {
    const char* folder = std::getenv("DRIFT_LAYOUT_SHOTS");
    if (!folder || !*folder) return;
    std::error_code ignored;
    fs::copy_file(png, fs::path(folder) / (screen.name + ".png"), fs::copy_options::overwrite_existing,
                  ignored);
  }

  static inline std::string missing_;
  static inline fs::path xdotool_;
  static inline std::unique_ptr<XvfbDisplay> display_;
  static inline std::string start_error_;
};

std::string Lines(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += "  " + p + "\n";
  return out;
}

TEST_P(WindowLayout, TextsStayClearReadableAndInsideAndTargetsFitAFinger) {
  const Screen& screen = GetParam();
  const Laid laid = LayOut(screen);
  ASSERT_TRUE(laid.problem.empty()) << laid.problem;
  const UiBoxes& ui = *laid.ui;
  ASSERT_FALSE(ui.texts().empty()) << "no text drawn";
  ASSERT_EQ(laid.view->width(), static_cast<int>(ui.view_width));
  EXPECT_EQ(Lines(TextsCoveringTexts(ui)), "");
  EXPECT_EQ(Lines(TextsOverControls(ui)), "");
  EXPECT_EQ(Lines(TextsAtTheEdges(ui, kSideMargin * ui.view_width)), "");
  EXPECT_EQ(Lines(SmallTargets(ui)), "");
  EXPECT_EQ(Lines(SmallTextsWithoutContrast(ui, *laid.view)), "");
}

// The race menu with its grid: rivals placed, and a level just reached getting its moment.
const std::map<std::string, int> kRace{{"coop", 1}, {"exp", 0}, {"level_seen", 0}};
// Enough gems that the garage's buttons are all live.
const std::map<std::string, int> kRich{{"gem", 900}};

std::vector<Screen> Screens() {
  std::vector<Screen> screens;
  for (const std::string size : {"360x640", "489x870", "720x1280", "390x844"}) {
    screens.push_back({"solo_menu_" + size, size, {}, {}, kMenuSeconds, {}});
    screens.push_back({"race_menu_" + size, size, kRace, {}, kMenuSeconds, {}});
  }
  // The settings' switches, the garage's pills and the pause card, on the smallest phone.
  screens.push_back({"settings_360x640", "360x640", {}, {"Tab", "Up", "Up", "Return"}, kMenuSeconds + 1, {}});
  screens.push_back({"garage_360x640",
                     "360x640",
                     kRich,
                     {"Tab", "Right", "Return"},
                     kMenuSeconds + 1,
                     {"Scene/Canvas/Garage", "Scene/Canvas/GemCounter"}});
  screens.push_back({"pause_360x640", "360x640", {}, {"Return", "Escape"}, kMenuSeconds + 1, {}});
  return screens;
}

INSTANTIATE_TEST_SUITE_P(FirstScreens, WindowLayout, testing::ValuesIn(Screens()),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
}  // namespace test_support
