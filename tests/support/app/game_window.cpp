/*
 * Drives the game's window by running xdotool once per action and reads its pixels over a separate
 * X connection. Find comes first: it stores the window id and size that the keys, clicks and looks
 * depend on. Each action adds a timed step to a shared list, which Timeline prints. The waiting
 * methods call Look in a loop and hand each fresh picture to the test's own predicate.
 */
#include "support/app/game_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/app/drift_process.h"

namespace test_support {
namespace {

// xdotool waits for the window to show, which a busy machine may take long to do.
constexpr double kToolTimeoutSeconds = 120;
// SDL drops a click that comes with the focus (a click that focuses a window), so a focus given
// to the window settles before anything is clicked.
constexpr auto kFocusSettles = std::chrono::milliseconds(300);

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

int ShellValue(const std::string& shell_lines, const std::string& name) {
  // The equals sign is part of the key, so a line such as WIDTH=800 matches WIDTH and yields 800,
  // while a longer name with the same start does not.
  const std::string key = name + "=";
  std::istringstream lines(shell_lines);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(key)) return std::stoi(line.substr(key.size()));
  throw std::runtime_error("xdotool printed no " + name + " in: " + shell_lines);
}

// Each channel of an X pixel by its mask, as 8 bits.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask has no lowest set bit, so the loop below would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  // Scales the channel's own range to 0..255. With mask 0xF800 the shift is 11 and the mask
  // becomes 31, so a raw value of 16 gives 16 * 255 / 31 = 131 and 31 gives 255.
  return static_cast<std::uint8_t>(((pixel >> shift) & mask) * 255 / mask);
}

}  // namespace

GameWindow::GameWindow(std::string display, std::filesystem::path xdotool)
    : display_(std::move(display)), xdotool_(std::move(xdotool)) {}

GameWindow::~GameWindow() {
  if (x_) XCloseDisplay(x_);
}

std::string GameWindow::Xdotool(const std::vector<std::string>& args, const std::string& step) {
  DriftRun run;
  run.args = args;
  run.env = {{"DISPLAY", display_}};
  run.timeout_seconds = kToolTimeoutSeconds;
  const DriftResult result = RunProgram(xdotool_.string(), run);
  // Noted before the exit code is checked, so a step that fails still appears in the timeline.
  Note(step);
  if (result.exit_code != 0) throw std::runtime_error("xdotool failed to " + step + ": " + result.Describe());
  return result.out;
}

std::string GameWindow::FocusedWindow() {
  return FirstLine(Xdotool({"getwindowfocus"}, "ask for the focus"));
}

void GameWindow::Find() {
  // The search can print several ids, one to a line; the first is kept and used for the rest of
  // the object's life.
  id_ =
      FirstLine(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Drift Hook$"}, "find the window"));
  const std::string geometry = Xdotool({"getwindowgeometry", "--shell", id_}, "measure the window");
  width_ = ShellValue(geometry, "WIDTH");
  height_ = ShellValue(geometry, "HEIGHT");
  // A window that already has the focus needs no settling time, as no focus event is about to
  // reach it.
  if (FocusedWindow() == id_) return;
  Xdotool({"windowfocus", "--sync", id_}, "focus the window");
  std::this_thread::sleep_for(kFocusSettles);
  if (FocusedWindow() != id_) throw std::runtime_error("the game's window cannot get the keyboard focus");
}

Picture GameWindow::Look() {
  // The connection opens on the first look and is kept for later ones; the destructor closes it.
  if (!x_ && !(x_ = XOpenDisplay(display_.c_str())))
    throw std::runtime_error("cannot open the display " + display_ + " to look at the window");
  const Window window = std::stoul(id_);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x_, window, &attributes)) throw std::runtime_error("the game's window is gone");
  // Uses the size the X server reports now, not width_ and height_, which change only in Find and
  // Resize.
  XImage* image = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("cannot read the game's window");
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(image->width) * image->height * 3);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rgb.push_back(Channel(pixel, image->red_mask));
      rgb.push_back(Channel(pixel, image->green_mask));
      rgb.push_back(Channel(pixel, image->blue_mask));
    }
  // The size is copied out first because XDestroyImage frees the image together with its pixels.
  const int width = image->width, height = image->height;
  XDestroyImage(image);
  return Picture::FromRgb(width, height, std::move(rgb));
}

Picture GameWindow::WaitFor(const std::string& what, const std::function<bool(const Picture&)>& shows,
                            double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    Picture view = Look();
    if (shows(view)) {
      Note("saw " + what);
      return view;
    }
    // The deadline is checked only after a look, so even a wait of zero seconds examines one
    // picture.
    if (Clock::now() > deadline) throw std::runtime_error("the window never showed " + what);
  }
}

bool GameWindow::SeenBefore(const std::string& what, const std::function<bool(const Picture&)>& shows,
                            const std::function<bool(const Picture&)>& until, double seconds) {
  bool seen = false;
  WaitFor(
      "the end of the look for " + what,
      [&](const Picture& view) {
        // Both predicates get the same picture, this one first, so a picture that satisfies both
        // counts as seen. Once it has held, `shows` is not called again.
        seen = seen || shows(view);
        return until(view);
      },
      seconds);
  if (seen) Note("saw " + what + " on the way");
  return seen;
}

bool GameWindow::SeenWithin(const std::string& what, const std::function<bool(const Picture&)>& shows,
                            double seconds) {
  const auto end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // The time is checked before each look, so a span of zero looks at nothing and returns false.
  while (Clock::now() < end) {
    if (shows(Look())) {
      Note("saw " + what);
      return true;
    }
  }
  Note("did not see " + what + " for " + std::to_string(seconds) + " s");
  return false;
}

void GameWindow::ClickAt(const Picture& view, double x, double y) {
  // The view keeps the screenshot's shape, as large as fits, centred in the window.
  const double scale =
      std::min(static_cast<double>(width_) / view.width(), static_cast<double>(height_) / view.height());
  // Half of the space left over lies on each side. A 400x300 view in a 1000x600 window has scale
  // min(2.5, 2) = 2, left 100 and top 0, so the view's point (200, 150) is clicked at (500, 300).
  const double left = (width_ - view.width() * scale) / 2, top = (height_ - view.height() * scale) / 2;
  const long window_x = std::lround(left + x * scale), window_y = std::lround(top + y * scale);
  Xdotool({"mousemove", "--window", id_, std::to_string(window_x), std::to_string(window_y)},
          "move the pointer to " + std::to_string(window_x) + "," + std::to_string(window_y));
  Xdotool({"click", "1"}, "click");
}

void GameWindow::Press() {
  // Takes no position: the button goes down wherever an earlier step, such as ClickAt, left the
  // pointer. Release is needed to let it up.
  Xdotool({"mousedown", "1"}, "press");
}

void GameWindow::Release() {
  Xdotool({"mouseup", "1"}, "release");
}

void GameWindow::Key(const std::string& key) {
  Xdotool({"key", "--window", id_, key}, "key " + key);
}

void GameWindow::KeyDown(const std::string& key) {
  Xdotool({"keydown", "--window", id_, key}, "hold " + key);
}

void GameWindow::KeyUp(const std::string& key) {
  Xdotool({"keyup", "--window", id_, key}, "let go of " + key);
}

void GameWindow::Resize(int width, int height) {
  Xdotool({"windowsize", "--sync", id_, std::to_string(width), std::to_string(height)},
          "resize the window to " + std::to_string(width) + "x" + std::to_string(height));
  // Stored only once xdotool has succeeded, since ClickAt works out its scale and margins from
  // these.
  width_ = width;
  height_ = height;
}

void GameWindow::FocusAway() {
  // Depth zero confines the search to the root window, whose id then takes the focus.
  const std::string desktop =
      FirstLine(Xdotool({"search", "--maxdepth", "0", "--name", ""}, "find the desktop"));
  Xdotool({"windowfocus", "--sync", desktop}, "focus the desktop");
}

void GameWindow::FocusBack() {
  Xdotool({"windowfocus", "--sync", id_}, "focus the window again");
  // The same pause as in Find, so that a click made straight after this is not dropped as the
  // focusing one.
  std::this_thread::sleep_for(kFocusSettles);
}

void GameWindow::Note(const std::string& what) {
  char when[32];
  // The fixed width lines the steps up: 1.5 seconds prints as "  1.50 s  ".
  std::snprintf(when, sizeof when, "%6.2f s  ", std::chrono::duration<double>(Clock::now() - start_).count());
  steps_.push_back(when + what);
}

std::string GameWindow::Timeline() const {
  std::string text = "steps, from the game's start:\n";
  for (const std::string& step : steps_) text += "  " + step + "\n";
  return text;
}

}  // namespace test_support
