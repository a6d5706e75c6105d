#pragma once
// What the Escape key (a phone's back button) does before it pauses the game: it closes the name
// card or the board if one is open, else the garage, else the settings panel.
namespace platform {
class Scene;
}

namespace Project::UI {

// True when a panel was open and is now closing.
bool CloseOpenPanel(const platform::Scene& scene);

}  // namespace Project::UI
