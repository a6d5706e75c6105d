#pragma once
// The pause card over a run: the game's clock stands still behind it, RESUME counts the player
// back in (the car moves again only after a short countdown), RESTART goes back to the menu.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class Node;
class UiText;
}  // namespace platform

namespace Project::UI {

class PauseCard : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Beats of the countdown after RESUME, and the length of each.
  static constexpr int kCountdownBeats = 3;
  static constexpr float kBeatSeconds = 0.5f;

  // Editor-set content.
  platform::Ref<platform::Node> card;         // the title, RESUME and RESTART; hidden while counting down
  platform::Ref<platform::UiText> countdown;  // the beats left before the car moves

  // The card is up, or counting down: the game's clock stands still.
  bool paused() const;
  // The card waits for the player (not counting down).
  bool waiting() const { return paused() && countdown_left_ <= 0; }

  // Shows the card and stops the game's clock; from a countdown it goes back to the card.
  void Pause();
  // Starts the countdown; the clock runs again when it ends.
  void Resume();
  // Back to the menu.
  void Restart();

  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  void SetClockStopped(bool stopped);
  void ShowCountdown() const;

  float countdown_left_ = 0;
};

}  // namespace Project::UI
