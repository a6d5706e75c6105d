#include "support/app/window_sights.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace test_support {

namespace {

constexpr Rgb kFocusGold{0xff, 0xd1, 0x40};

}  // namespace

std::optional<Band> PlayOrResume(const Picture& view) {
  return view.FindBand(kPlayOrange, kShaded, kButtonRowShare);
}

Picture Steady(GameWindow& window, const std::string& what, const ButtonFinder& find) {
  std::optional<Band> before;
  return window.WaitFor(what + ", standing still", [&](const Picture& shown) {
    const std::optional<Band> now = find(shown);
    const bool still = now && before && now->top == before->top && now->bottom == before->bottom &&
                       std::abs(now->centre_x - before->centre_x) <= 1;
    before = now;
    return still;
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
  std::optional<Picture> last;
  return window.WaitFor(what + ", settled", [&](const Picture& now) {
    const bool settled = last && Agree(*last, now);
    last = now;
    return settled;
  });
}

Picture KeysEffect(GameWindow& window, const std::string& key, const Picture& before) {
  std::optional<Picture> last;
  return window.WaitFor("what " + key + " does", [&](const Picture& now) {
    const bool done = !Agree(before, now) && last && Agree(*last, now);
    last = now;
    return done;
  });
}

Picture PressKeys(GameWindow& window, const std::vector<std::string>& keys, Picture view) {
  for (const std::string& key : keys) {
    window.Key(key);
    view = KeysEffect(window, key, view);
  }
  return view;
}

}  // namespace test_support
