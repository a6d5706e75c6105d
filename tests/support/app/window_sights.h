#pragma once
// What the window tests look for on the game's screens, as a player sees them, and how they wait
// for it: looking at the window again and again (GameWindow::WaitFor) until it shows, and taking a
// thing as shown only once the looks over a quarter of a second agree (a look may catch a frame
// half drawn, or a panel on its way in).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/app/game_window.h"
#include "support/app/screen_picture.h"

namespace test_support {

inline constexpr Rgb kPlayOrange{0xf4, 0x85, 0x3c};  // the start button, #ff8a3d on its face; RESUME
inline constexpr Rgb kAgainBlue{0x4c, 0xb5, 0xf5};   // the restart button
inline constexpr int kShaded = 28;                   // a button sprite's shading
// A button runs across half the view; the logo's letters or a kerb stripe cover far less of a row.
inline constexpr double kButtonRowShare = 0.3;
// Two pictures differ where a channel moves more than this.
inline constexpr int kScreenTolerance = 24;
// A panel opening or closing (the settings' drop-down is about 3 % of the view) changes more of it
// than the menu's own motion (under 0.6 %).
inline constexpr double kPanelMoved = 0.015;

// PLAY and RESUME sit below this share of the view; a race's ranking, whose row for the player is
// as orange, sits above it.
inline constexpr double kBelowTheRanking = 0.35;

// The widest orange button: PLAY on the menu, RESUME on the pause card.
std::optional<Band> PlayOrResume(const Picture& view);

// A view with the button `find` finds, once the button stands still.
using ButtonFinder = std::function<std::optional<Band>(const Picture&)>;
Picture Steady(GameWindow& window, const std::string& what, const ButtonFinder& find);

// The menu as it opens, its PLAY button standing still.
Picture MenuShown(GameWindow& window);

// The keyboard's focus frame (gold) moved, showed or went between two views.
bool FocusMoved(const Picture& before, const Picture& now);
// Two views show the same: the focus frame in one place, no panel moving.
bool Agree(const Picture& a, const Picture& b);
// A view that has stopped changing.
Picture Settled(GameWindow& window, const std::string& what);

// What `key` did to `before` (the focus frame moved, a panel opened or closed), once settled.
Picture KeysEffect(GameWindow& window, const std::string& key, const Picture& before);
// Keys pressed one at a time from `view`, each once the window shows what the one before it did.
Picture PressKeys(GameWindow& window, const std::vector<std::string>& keys, Picture view);

}  // namespace test_support
