#pragma once
// What the back key does (Escape, a phone's back button, a controller's B, the browser's back
// gesture) and what losing the focus does (another window, a hidden page): every build calls
// these, so the pause works the same everywhere.
namespace platform {
class Scene;
}

namespace Project::UI {

// On the pause card: resume. Else it closes an open garage or settings panel, else it pauses a
// run under way; on the menu and on a finished run it does nothing.
void GoBack(const platform::Scene& scene);
// A run under way pauses (a countdown goes back to the card); nothing else changes.
void PauseRun();
// A controller's Start: pauses a run under way, or resumes from the pause card.
void PauseKey();
// The pause card is up and waits for the player.
bool PauseCardWaiting();
// The pause card is up, or counting back in: the game's clock stands still.
bool RunPaused();

}  // namespace Project::UI
