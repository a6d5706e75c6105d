#pragma once
// What the Escape key (a phone's back button) does before it pauses the game: it closes the
// garage if it is open, else the settings panel if that is open.
namespace platform {
class Scene;
}

namespace Project::UI {

// True when a panel was open and is now closing.
bool CloseOpenPanel(const platform::Scene& scene);

}  // namespace Project::UI
