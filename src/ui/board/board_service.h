#pragma once
// The score service as the board sees it, for one scene. It asks once whether the service is
// there (GET /healthz, with a short deadline; once a session, unless no answer came); until it
// answers, nothing waits on it and nothing is sent: a site served with no service (a static host) simply has
// no board. Once it is there, the daily runs waiting in the player's progress go to it one by one (POST
// /api/runs with the code, the player's name and install id): a run it stored, or had stored already (409),
// leaves the queue; one it refuses for good (any other 4xx but 429) leaves it with a notice; one it could not
// take now (no answer, 429, 5xx) waits, and is tried again a while later, or in a later session. Without a
// service (the desktop without --server) it does nothing at all.
#include <set>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/signal.h"

namespace platform {
struct HttpAnswer;
}  // namespace platform

namespace Project::Game {
class Progress;
}

namespace Project::UI {

class BoardService : public platform::Behaviour {
 public:
  // The scene's; absent once its node is gone.
  static BoardService* instance() { return instance_.get(); }

  // The service answered that it is there.
  bool found() const { return found_; }
  // Told once, when the service is found.
  platform::Signal<> service_found;

  // Sends the waiting runs now, unless a send is under way or the service is not found yet.
  void SendQueued();

  // The deadline of the question whether the service is there.
  static constexpr int kPresenceTimeoutSeconds = 3;
  // How long a run the service could not take (or a question it did not answer) waits before it is
  // tried again: a player over the limit of submissions a minute is below it by then.
  static constexpr double kRetrySeconds = 30;

  // The name the board shows for a player who chose none: "Driver" and the start of the install id.
  static std::string NameFor(Game::Progress& progress);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AskWhetherThere();
  void Found();
  void Answered(const std::string& code, const platform::HttpAnswer& answer);
  void TryAgainIn(double seconds);

  bool found_ = false;
  bool asking_ = false;            // a question or a run is out
  double retry_in_ = -1;           // seconds until the next try; negative: none planned
  std::set<std::string> settled_;  // codes the service stored or refused in this scene
  static thread_local platform::Ref<BoardService> instance_;
};

}  // namespace Project::UI
