/*
 * Offers the last finished run for sharing and follows the share until its outcome is known.
 * RunToShare decides both whether the button is shown and whether a press does anything. When
 * ShareText answers kPending, waiting_for_copy_ makes Update poll LastShareOutcome until it
 * settles.
 */
#include "ui/menu/share_button.h"

#include "game/support/daily_road.h"
#include "game/support/run_link.h"
#include "platform/content/component_registry.h"
#include "platform/device/share_link.h"

namespace Project::UI {

std::string ShareButton::Line(const Game::Progress::LastRun& run) {
  std::string line = "I drifted " + std::to_string(run.score);
  if (run.day) line += " on Day " + std::to_string(Game::DailyRoadNumber(*run.day));
  return line;
}

std::string ShareButton::Link(const std::string& site, const std::string& code) {
  return site.empty() ? code : Game::RunLink(site, code);
}

std::optional<Game::Progress::LastRun> ShareButton::RunToShare() const {
  auto run = Game::Progress::Of(*this).last_run();
  // A run kept without a code has nothing to link to, so it counts as no run.
  if (run && run->code.empty()) return std::nullopt;
  return run;
}

void ShareButton::Start() {
  if (note) note->SetActive(false);
  // Sets the button's visibility already here, before the first regular Update.
  Update();
}

void ShareButton::Update() {
  if (button) {
    const bool shown = RunToShare().has_value();
    if (button->active_self() != shown) button->SetActive(shown);
  }
  if (!waiting_for_copy_) return;
  const platform::ShareOutcome outcome = platform::LastShareOutcome();
  if (outcome == platform::ShareOutcome::kPending) return;
  waiting_for_copy_ = false;
  if (note) note->SetActive(outcome == platform::ShareOutcome::kCopied);
}

void ShareButton::Share() {
  const auto run = RunToShare();
  if (!run) return;
  const platform::ShareOutcome outcome =
      platform::ShareText(Line(*run), Link(platform::ShareSite(), run->code));
  waiting_for_copy_ = outcome == platform::ShareOutcome::kPending;
  // Also hides the note of an earlier copy while this share is pending or when it ends in another
  // way.
  if (note) note->SetActive(outcome == platform::ShareOutcome::kCopied);
}

void ShareButton::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<ShareButton>("ShareButton")
      .Field("button", &ShareButton::button, platform::Required)
      .Field("note", &ShareButton::note, platform::Required);
}

}  // namespace Project::UI
