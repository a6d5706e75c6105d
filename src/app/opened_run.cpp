/*
 * Turns a run's code into the session's state and follows it to its end. OpenCodes decodes the
 * code the options hold into the run watched or the run raced. AfterTurn then hands the card its
 * refusal or its run, takes the replay's driver off the input once its run has played, and tells
 * when another session was asked for. ReopenPageFor and OptionsFor carry that request over.
 */
#include "app/opened_run.h"

#include "platform/core/capabilities.h"
#include "platform/core/log.h"
#include "platform/device/page_link.h"
#include "platform/resources/resource_folder.h"
#include "ui/menu/watch_card.h"

namespace drift_app {
namespace {

// The code as this version plays it, or nullopt with `error` saying why.
std::optional<RunCode> ReadCode(const GameSession& g, const std::string& text, std::string& error) {
  DecodedCode decoded = DecodeRunCode(text);
  error = decoded.fault == CodeFault::kNone
              ? CarProblem(platform::ResourceFolder(g.assets / "resources"), decoded.code)
              : decoded.error;
  if (!error.empty()) return std::nullopt;
  return std::move(decoded.code);
}

}  // namespace

bool OpenCodes(GameSession& g, std::string& refusal) {
  Options& o = g.options;
  const bool race = !o.race_code.empty();
  const std::string& text = race ? o.race_code : o.watch_code;
  if (text.empty()) return true;
  std::string error;
  std::optional<RunCode> code = ReadCode(g, text, error);
  if (!code) {
    platform::LogNotice(error);
    if (!platform::PlatformOffers(platform::Capability::kOpensLinks)) return false;
    // The session goes on without the run, so both codes are emptied and nothing later finds one
    // to open. text refers to one of these strings and is not read past this point.
    platform::ForgetPageLink();
    refusal = error;
    o.watch_code.clear();
    o.race_code.clear();
    return true;
  }
  if (race) {
    g.raced_code = std::move(code);
    g.raced_text = text;
  } else {
    g.replay_code = std::move(code);
  }
  return true;
}

void OpenedRun::ForgetLink() {
  // AfterTurn comes here on every turn once a run is over, but the platform is asked only the
  // first time.
  if (link_forgotten_) return;
  link_forgotten_ = true;
  platform::ForgetPageLink();
}

bool OpenedRun::AfterTurn(const RunReport& report) {
  Project::UI::WatchCard* card = Project::UI::WatchCard::instance();
  // The refusal waits until a card exists and is emptied once handed over, so it is given once.
  if (card && !refusal_.empty()) {
    card->Refuse(refusal_);
    refusal_.clear();
  }
  if (card && g_.replay_code && !card->watching() && !card->card_shown()) card->Watch(g_.options.watch_code);
  if (g_.code_player && g_.code_player->run_played()) {
    if (card) card->RunPlayed();
    // The card's buttons are the player's: the finger is theirs again.
    if (g_.input.driver() == g_.code_player.get()) g_.input.SetDriver(nullptr);
    ForgetLink();
  }
  if (g_.raced_code && report.runs() > 0) ForgetLink();
  return Project::Game::RunRequested();
}

bool ReopenPageFor(const Project::Game::RunRequest& request) {
  if (request.code.empty()) return platform::ReopenPage("");
  return platform::ReopenPage((request.race ? "race=" : "run=") + request.code);
}

Options OptionsFor(Options options, const Project::Game::RunRequest& request) {
  options.watch_code.clear();
  options.race_code.clear();
  (request.race ? options.race_code : options.watch_code) = request.code;
  return options;
}

}  // namespace drift_app
