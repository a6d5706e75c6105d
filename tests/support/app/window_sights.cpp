#include "support/app/window_sights.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace test_support {

namespace {

constexpr Rgb kFocusGold{0xff, 0xd1, 0x40};

// Looks taken within one frame always agree, and an animation can move by less than the tolerance
// from one frame to the next: a view counts as still only once every look over this span agrees
// with the first of them.
constexpr std::chrono::milliseconds kStillFor{250};

// Tells when the looks it is given have agreed with the first of a run of them for kStillFor.
template <typename Look>
class StillLooks {
 public:
  template <typename Same>
  bool Still(const Look& now, Same same) {
    const auto at = std::chrono::steady_clock::now();
    if (!first_ || !same(*first_, now)) {
      first_ = now;
      since_ = at;
      return false;
    }
    return at - since_ >= kStillFor;
  }

 private:
  std::optional<Look> first_;
  std::chrono::steady_clock::time_point since_;
};

}  // namespace

std::optional<Band> PlayOrResume(const Picture& view) {
  return view.FindBand(kPlayOrange, kShaded, kButtonRowShare, kBelowTheRanking);
}

Picture Steady(GameWindow& window, const std::string& what, const ButtonFinder& find) {
  StillLooks<Band> looks;
  return window.WaitFor(what + ", standing still", [&](const Picture& shown) {
    const std::optional<Band> now = find(shown);
    return now && looks.Still(*now, [](const Band& a, const Band& b) {
      return a.top == b.top && a.bottom == b.bottom && std::abs(a.centre_x - b.centre_x) <= 1;
    });
  });
}

Picture MenuShown(GameWindow& window) {
  return Steady(window, "the menu", PlayOrResume);
}

bool FocusMoved(const Picture& before, const Picture& now) {
  const auto a = before.Centre(kFocusGold, 3), b = now.Centre(kFocusGold, 3);
  if (!a || !b) return a.has_value() != b.has_value();
  return std::hypot(a->first - b->first, a->second - b->second) > 8;
}

bool Agree(const Picture& a, const Picture& b) {
  return a.width() == b.width() && a.height() == b.height() && !FocusMoved(a, b) &&
         ShareDiffering(a, b, kScreenTolerance) < kPanelMoved;
}

Picture Settled(GameWindow& window, const std::string& what) {
  StillLooks<Picture> looks;
  return window.WaitFor(what + ", settled", [&](const Picture& now) { return looks.Still(now, Agree); });
}

Picture KeysEffect(GameWindow& window, const std::string& key, const Picture& before) {
  StillLooks<Picture> looks;
  return window.WaitFor("what " + key + " does",
                        [&](const Picture& now) { return !Agree(before, now) && looks.Still(now, Agree); });
}

Picture PressKeys(GameWindow& window, const std::vector<std::string>& keys, Picture view) {
  for (const std::string& key : keys) {
    window.Key(key);
    view = KeysEffect(window, key, view);
  }
  return view;
}

}  // namespace test_support
