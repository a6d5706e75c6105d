#pragma once
// SHARE on the solo game-over card: the last run finished (Progress::last_run) as a line ("I drifted
// 87 on Day 12", or "I drifted 87" off the day's road) and its link, handed to the share sheet or
// the clipboard (platform/device/share_link.h). With no site's address known (a desktop told of
// none) the link is the bare code, which `drift --watch CODE` takes. After a copy the card says
// "Link copied"; a share sheet needs no word. With no run to share the button is not shown.
#include <optional>
#include <string>

#include "game/progress/progress.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
}

namespace Project::UI {

class ShareButton : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set content: the button (its ButtonAction "share"), and the note shown after a copy.
  platform::Ref<platform::Node> button;
  platform::Ref<platform::Node> note;

  // What the run's share holds.
  static std::string Line(const Game::Progress::LastRun& run);
  static std::string Link(const std::string& site, const std::string& code);

  // The button's press.
  void Share();

  void Start() override;
  // The run is kept as its end settles, a moment after the card opens: the button waits for it.
  void Update() override;

 private:
  std::optional<Game::Progress::LastRun> RunToShare() const;

  bool waiting_for_copy_ = false;
};

}  // namespace Project::UI
