#pragma once
// The BOARD screen: today's daily road as the score service boards it, in two lists, the top 10
// and the player's own place with the runs around it. It opens from a button with the action
// "board" (on the daily card, shown only once the service is found: ui/board/board_service.h), shows
// "Loading…" until the board comes and a clear line when the service cannot be reached, and each row can be
// watched or raced as a ghost: the row's run is fetched (GET /api/runs/ID) and opened as a shared
// link's is (Game::OpenRunCode). It also holds the card where the player types their name
// (NameCard).
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "ui/board/board_answers.h"

namespace platform {
class ComponentRegistry;
class Image;
class Node;
class UiText;
}  // namespace platform

namespace Project::UI {

class BoardRow;
class NameCard;

class BoardScreen : public platform::Behaviour {
 public:
  static void RegisterType(platform::ComponentRegistry& registry);
  // The scene's; absent once its node is gone.
  static BoardScreen* instance() { return instance_.get(); }

  // Editor-set content.
  platform::Ref<platform::Node> panel;      // shown while the board is open
  platform::Ref<platform::UiText> title;    // "Day N"
  platform::Ref<platform::UiText> players;  // how many players the day's board holds
  platform::Ref<platform::UiText> status;   // "Loading…", or why there is nothing to show
  platform::Ref<platform::Node> list;       // the rows' column
  platform::Template row_template;          // one row (BoardRow)
  platform::Ref<platform::Image> top_tab;   // the tabs, the chosen one lit
  platform::Ref<platform::Image> around_tab;
  platform::Ref<NameCard> name_card;

  void Open();
  void Close();
  bool is_open() const;
  void ShowTop();
  void ShowAround();
  // Fetches a row's run, then opens it to watch (race false) or to race as a ghost.
  void ChooseRun(long long id, bool race);
  void OpenNameCard();
  // The back key: closes the name card, else the board; false when neither was open.
  bool CloseTop();

  // The rows one list holds at most: the top 10, or five either side of the player's own.
  static constexpr int kTopShown = 10;
  static constexpr int kRowsShown = 11;

  void Awake() override;

 private:
  void ShowPage();
  void ShowStatus(const std::string& text);
  void ShowRows(const std::vector<BoardEntry>& entries);
  std::optional<long long> PlayersRun() const;

  std::optional<BoardPage> page_;
  bool showing_around_ = false;
  bool loading_ = false;
  int asked_ = 0;  // the opening whose answer the board waits for; an older answer is dropped
  bool fetching_run_ = false;
  std::vector<platform::Ref<BoardRow>> rows_;
  static thread_local platform::Ref<BoardScreen> instance_;
};

}  // namespace Project::UI
