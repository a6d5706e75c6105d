/*
 * Finds out whether a score service answers, then empties the player's queue of daily runs into
 * it, one request at a time. A good health answer leads to Found, which sends the first run, and
 * Answered sends the next after each settled one. The flag asking_ covers both kinds of request,
 * so they do not overlap, and Update counts retry_in_ down to repeat whichever step is due. The
 * result is also noted in the HttpClient's presence, which Start reads before asking.
 */
#include "ui/board/board_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/progress/progress.h"
#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/resources/resource_name.h"
#include "platform/scene/services.h"
#include "ui/board/board_answers.h"

namespace Project::UI {
thread_local platform::Ref<BoardService> BoardService::instance_;

void BoardService::Awake() {
  instance_ = this;
}

// What an earlier scene learnt of the service holds for this one: a menu opened again asks nothing.
void BoardService::Start() {
  platform::HttpClient* net = services().net;
  if (!net || net->presence == platform::HttpClient::Presence::kAbsent) return;
  if (net->presence == platform::HttpClient::Presence::kThere)
    Found();
  else
    AskWhetherThere();
}

void BoardService::Found() {
  // The flag and the presence are set before the signal, so a listener that asks found() already
  // gets true.
  found_ = true;
  services().net->presence = platform::HttpClient::Presence::kThere;
  service_found.Emit();
  SendQueued();
}

void BoardService::Update() {
  // The countdown also stands still while a request is out, since its answer decides whether
  // another try is needed.
  if (retry_in_ < 0 || asking_) return;
  retry_in_ -= services().time.real_delta;
  if (retry_in_ > 0) return;
  // Back to none planned, so one delay gives one try; an answer that fails again sets a new delay.
  retry_in_ = -1;
  if (found_)
    SendQueued();
  else
    AskWhetherThere();
}

std::string BoardService::NameFor(Game::Progress& progress) {
  const std::string chosen = progress.player_name();
  // An install id beginning "a1b2c3" gives "Driver a1b2".
  return chosen.empty() ? "Driver " + progress.InstallId().substr(0, 4) : chosen;
}

void BoardService::AskWhetherThere() {
  platform::HttpClient* net = services().net;
  if (!net || asking_) return;
  asking_ = true;
  net->Request(
      *this, "GET", "/healthz", "",
      [this](const platform::HttpAnswer& answer) {
        asking_ = false;
        // With exceptions off, a body that is no JSON gives a discarded value, for which
        // is_object() is false. A web page answered with status 200 therefore ends in the last
        // branch, as a host without the service.
        const auto health = nlohmann::json::parse(answer.body, nullptr, false);
        // The null default compares unequal to true, so a missing field, or one of another type,
        // counts as not set.
        const bool offline = health.is_object() && health.value("offline", nlohmann::json()) == true;
        if (answer.ok() && health.is_object() && health.value("ok", nlohmann::json()) == true) {
          Found();
        } else if (answer.status == 0 || answer.status >= 500 || offline) {
          // Not there now (offline, as the page's offline cache says, or the service is
          // starting): asked again a while later.
          TryAgainIn(kRetrySeconds);
        } else {
          // A host without the service, which will not grow one.
          services().net->presence = platform::HttpClient::Presence::kAbsent;
        }
      },
      kPresenceTimeoutSeconds);
}

void BoardService::SendQueued() {
  platform::HttpClient* net = services().net;
  if (!net || !found_ || asking_) return;
  Game::Progress progress = Game::Progress::Of(*this);
  const auto queued = progress.queued_runs();
  // A run settled in this scene is not sent again, even where the store cannot let it go (a
  // read-only file).
  const auto run = std::find_if(queued.begin(), queued.end(),
                                [this](const auto& r) { return !settled_.contains(r.code); });
  if (run == queued.end()) return;
  const nlohmann::json body{
      {"code", run->code}, {"name", NameFor(progress)}, {"install", progress.InstallId()}};
  asking_ = true;
  // The code is captured by value, because the queue read here is gone by the time the answer
  // comes.
  net->Request(*this, "POST", "/api/runs", body.dump(),
               [this, code = run->code](const platform::HttpAnswer& answer) { Answered(code, answer); });
}

void BoardService::Answered(const std::string& code, const platform::HttpAnswer& answer) {
  asking_ = false;
  const SubmitOutcome outcome = SubmitOutcomeOf(answer.status, answer.body);
  if (outcome == SubmitOutcome::kTryLater) {
    TryAgainIn(kRetrySeconds);
    return;
  }
  Game::Progress progress = Game::Progress::Of(*this);
  // The queue is read again, as it may have changed while the request was out; run can be end(),
  // so its uses are guarded.
  const auto queued = progress.queued_runs();
  const auto run = std::find_if(queued.begin(), queued.end(), [&](const auto& r) { return r.code == code; });
  const auto stored = ReadSubmittedRun(answer.body);
  // A stored run that is not on the board is noted only when its day has no run noted yet, so it
  // cannot replace one noted before. A run that is on the board replaces whatever was there.
  if (outcome == SubmitOutcome::kStored && stored && run != queued.end() &&
      (stored->on_board || !progress.board_run(run->day)))
    progress.SetBoardRun(run->day, stored->id);
  if (outcome == SubmitOutcome::kRefused) {
    const std::string reason = ReadRefusal(answer.body);
    platform::LogNotice("the score service refused a daily run" +
                        (run != queued.end() ? " of " + Game::DayText(run->day) : std::string()) + " (" +
                        std::to_string(answer.status) +
                        (reason.empty() ? "" : ": " + platform::PrintableName(reason)) +
                        "); it is not sent again");
  }
  // Both steps must come before SendQueued: it takes the first queued run not in settled_, and
  // would otherwise send this same one again.
  progress.DropQueuedRun(code);
  settled_.insert(code);
  SendQueued();
}

void BoardService::TryAgainIn(double seconds) {
  retry_in_ = seconds;
}

}  // namespace Project::UI
