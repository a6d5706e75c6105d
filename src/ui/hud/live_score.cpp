/*
 * Polls the car's score each frame and rewrites the label only when the number changes.
 */
#include "ui/hud/live_score.h"

#include <string>

#include "game/cars/player_behaviour.h"
#include "platform/scene/node.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

void LiveScore::Start() {
  Show(0);
}

void LiveScore::LateUpdate() {
  if (const Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance()) Show(car->current_score());
}

void LiveScore::Show(int score) {
  if (score == shown_) return;
  auto* label = node().GetComponent<platform::UiText>();
  if (!label) return;
  label->text = std::to_string(score);
  // Recorded only once a label has taken the text, so a missing label is retried.
  shown_ = score;
}

}  // namespace Project::UI
