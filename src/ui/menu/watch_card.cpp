/*
 * Shows a run being watched and how it ended. Watch raises the banner, LateUpdate follows the
 * score, and RunPlayed swaps the banner for the card with that score; Refuse puts up the same card
 * with a reason instead. watching_ ties these together: LateUpdate works only while it is set, and
 * Leave reads it to choose between leaving the run and closing the card.
 */
#include "ui/menu/watch_card.h"

#include "game/cars/player_behaviour.h"
#include "game/support/run_requests.h"
#include "platform/content/component_registry.h"
#include "platform/loop/session_signals.h"
#include "platform/scene/node.h"
#include "platform/ui/ui_text.h"
#include "ui/menu/ui_manager.h"

namespace Project::UI {
namespace {

// Acts only on a change, so LateUpdate can ask for the same state every frame.
void SetShown(const platform::Ref<platform::Node>& node, bool shown) {
  if (node && node->active_self() != shown) node->SetActive(shown);
}

}  // namespace

thread_local platform::Ref<WatchCard> WatchCard::instance_;

void WatchCard::Awake() {
  instance_ = this;
  SetShown(banner, false);
  SetShown(card, false);
}

void WatchCard::Watch(std::string code) {
  code_ = std::move(code);
  watching_ = true;
  SetShown(banner, true);
  platform::SignalShown("WATCH");
}

void WatchCard::RunPlayed() {
  // A second call, or one after Refuse, leaves the card as it stands.
  if (!watching_ || card_shown()) return;
  ShowCard("WATCHED RUN", "<size=110>" + std::to_string(score_) + "</size>", true);
  platform::SignalShown("watched " + std::to_string(score_));
}

void WatchCard::Refuse(const std::string& why) {
  watching_ = false;
  ShowCard("CANNOT PLAY THIS RUN", "<size=30>" + BrokenIntoLines(why) + "</size>", false);
  platform::SignalShown("refused");
}

bool WatchCard::card_shown() const {
  return card && card->active_self();
}

void WatchCard::ShowCard(const std::string& title_text, const std::string& body_text, bool can_race) {
  SetShown(banner, false);
  if (title) title->text = title_text;
  if (body) body->text = body_text;
  SetShown(race_button, can_race);
  SetShown(menu_button, true);
  SetShown(card, true);
}

void WatchCard::RaceIt() {
  // The button is shown only by RunPlayed, so code_ holds what Watch was given.
  Game::OpenRunCode(code_, true);
}

void WatchCard::Leave() {
  if (watching_)
    Game::LeaveOpenedRun();
  else
    SetShown(card, false);
}

void WatchCard::LateUpdate() {
  if (!watching_) return;
  // Once the car is no longer active, the last score read stays for the card.
  if (const Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance(); car && car->isActive())
    score_ = car->current_score();
  if (!card_shown()) return;
  // The run's own end cards (game over, a race's result) give way to this one.
  if (UIManager* menu = UIManager::instance()) {
    SetShown(menu->panel_over, false);
    SetShown(menu->raceResult, false);
  }
}

std::string WatchCard::BrokenIntoLines(const std::string& text) {
  std::string lines, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the space before the word: a line of 30 takes a word of 3, reaching 34, and breaks
    // before a word of 4. A word longer than the limit gets a line of its own, uncut.
    if (!line.empty() && line.size() + 1 + word.size() > kLineCharacters) {
      lines += (lines.empty() ? "" : "<br>") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines += (lines.empty() ? "" : "<br>") + line;
  return lines;
}

void WatchCard::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<WatchCard>("WatchCard")
      .Field("banner", &WatchCard::banner, Required)
      .Field("card", &WatchCard::card, Required)
      .Field("title", &WatchCard::title, Required)
      .Field("body", &WatchCard::body, Required)
      .Field("race_button", &WatchCard::race_button, Required)
      .Field("menu_button", &WatchCard::menu_button, Required);
}

}  // namespace Project::UI
