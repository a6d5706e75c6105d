#pragma once
// A run opened from its code to watch: "WATCH" across the top while it plays back, then a card
// with the score it made, RACE IT (its road again, the player driving, the run as a ghost) and
// MENU (a fresh road). A code that cannot be played gets the card with why, and MENU. The program
// says what the scene shows (app/run_link_session.cpp); the buttons ask for the next session
// through game/support/run_requests.h.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class Node;
class UiText;
}  // namespace platform

namespace Project::UI {

class WatchCard : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The scene's card; absent once its node has been destroyed.
  static WatchCard* instance() { return instance_.get(); }

  // Editor-set content.
  platform::Ref<platform::Node> banner;       // "WATCH", while the run plays back
  platform::Ref<platform::Node> card;         // at the end
  platform::Ref<platform::UiText> title;      // the card's first line
  platform::Ref<platform::UiText> body;       // the score, or why the code cannot be played
  platform::Ref<platform::Node> race_button;  // RACE IT, for a run played back
  platform::Ref<platform::Node> menu_button;  // MENU

  // The scene plays back the run of `code`.
  void Watch(std::string code);
  // Every frame of the run has been played: the card with its score.
  void RunPlayed();
  // The code opened cannot be played: the card says why, in one line.
  void Refuse(const std::string& why);
  bool card_shown() const;
  bool watching() const { return watching_; }

  // The buttons: the run raced; a fresh road's menu (after a refusal, the menu under the card).
  void RaceIt();
  void Leave();

  // The widest line of the card's body, in characters: a longer one is broken between words.
  static constexpr std::size_t kLineCharacters = 34;
  static std::string BrokenIntoLines(const std::string& text);

  void Awake() override;
  // The score as the run has it, kept while the car drives; the game-over card stays down.
  void LateUpdate() override;

 private:
  void ShowCard(const std::string& title_text, const std::string& body_text, bool can_race);

  std::string code_;
  int score_ = 0;
  bool watching_ = false;

  static thread_local platform::Ref<WatchCard> instance_;
};

}  // namespace Project::UI
