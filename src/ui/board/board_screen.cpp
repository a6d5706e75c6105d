/*
 * Fetches the day's board over HTTP and shows one of its two lists in a column of reused rows.
 * Open draws the loading state, sends the request and draws again when the answer comes. ShowPage
 * turns page_, loading_ and showing_around_ into what is seen, so the tab methods only set the
 * flag and call it. Rows come back through instance() to ChooseRun, which fetches a single run and
 * hands its code to Game::OpenRunCode.
 */
#include "ui/board/board_screen.h"

#include "game/progress/progress.h"
#include "game/support/daily_road.h"
#include "game/support/run_requests.h"
#include "platform/content/component_registry.h"
#include "platform/net/http_client.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_text.h"
#include "ui/board/board_row.h"
#include "ui/board/name_card.h"
#include "ui/menu/text_format.h"

namespace Project::UI {
namespace {

constexpr const char* kLoading = "Loading…";
constexpr const char* kUnreachable =
    "The board cannot be reached right now.<br>Check the connection and try again.";
constexpr const char* kEmpty = "Nobody is on today's board yet.<br>Play today's road to be the first!";
constexpr const char* kNoPlace = "Play today's road to find your place<br>on the board.";
constexpr const char* kRunUnreachable = "That run cannot be fetched right now.";
constexpr const char* kTitle = "Day {0}";
constexpr const char* kPlayers = "{0} players today";
constexpr const char* kOnePlayer = "1 player today";

constexpr platform::Color kTabLit{1, 1, 1, 1};
constexpr platform::Color kTabDim{1, 1, 1, 0.45f};

void SetText(const platform::Ref<platform::UiText>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

thread_local platform::Ref<BoardScreen> BoardScreen::instance_;

void BoardScreen::Awake() {
  instance_ = this;
}

bool BoardScreen::is_open() const {
  return panel && panel->active_self();
}

void BoardScreen::Open() {
  if (!panel) return;
  panel->SetActive(true);
  const Game::Day today = Game::Today();
  SetText(title, FormatText(kTitle, {Game::DailyRoadNumber(today)}));
  SetText(players, "");
  // The page of an earlier opening is dropped first, so that ShowPage takes its loading branch and
  // does not show old rows.
  page_.reset();
  loading_ = true;
  ShowPage();
  platform::HttpClient* net = services().net;
  if (!net) {
    // With no client no answer will ever come, so loading ends here and the second ShowPage puts
    // the unreachable line in place of the loading one.
    loading_ = false;
    ShowPage();
    return;
  }
  std::string path = "/api/boards/daily/" + Game::DayText(today) + "?limit=" + std::to_string(kTopShown);
  if (const auto own = PlayersRun()) path += "&around=" + std::to_string(*own);
  // Each opening takes a new number and its callback keeps a copy. Close counts on too: open (1),
  // close (2), open again (3), and the answer to 1 finds asked_ at 3 and is dropped, so it cannot
  // overwrite the newer page.
  const int asked = ++asked_;
  net->Request(*this, "GET", path, "", [this, asked](const platform::HttpAnswer& answer) {
    if (asked != asked_ || !is_open()) return;
    loading_ = false;
    // A failed answer and a body that ReadBoardPage cannot read both leave page_ empty, which
    // shows as unreachable now that loading_ is false.
    page_ = answer.ok() ? ReadBoardPage(answer.body) : std::nullopt;
    ShowPage();
  });
}

void BoardScreen::Close() {
  ++asked_;
  if (panel) panel->SetActive(false);
}

void BoardScreen::ShowTop() {
  // Open does not reset this flag, so the board comes back on the tab chosen last.
  showing_around_ = false;
  ShowPage();
}

void BoardScreen::ShowAround() {
  showing_around_ = true;
  ShowPage();
}

void BoardScreen::ShowPage() {
  if (top_tab) top_tab->tint = showing_around_ ? kTabDim : kTabLit;
  if (around_tab) around_tab->tint = showing_around_ ? kTabLit : kTabDim;
  if (!page_) {
    ShowRows({});
    ShowStatus(loading_ ? kLoading : kUnreachable);
    return;
  }
  SetText(players, page_->players == 1 ? kOnePlayer : FormatText(kPlayers, {page_->players}));
  const auto& entries = showing_around_ ? page_->around : page_->top;
  ShowRows(entries);
  // An empty list has a different reason on each tab: the player has no place yet, or nobody has.
  ShowStatus(!entries.empty() ? "" : showing_around_ ? kNoPlace : kEmpty);
}

void BoardScreen::ShowStatus(const std::string& text) {
  SetText(status, text);
}

void BoardScreen::ShowRows(const std::vector<BoardEntry>& entries) {
  platform::Node* column = list.get();
  if (!column || !row_template) return;
  const std::optional<long long> own = PlayersRun();
  const std::size_t shown = std::min(entries.size(), static_cast<std::size_t>(kRowsShown));
  // Rows are made only when there are too few and are then kept. After a list of 11, a list of 3
  // fills the first 3 and hides the other 8. A ref is stored even for a node without a BoardRow,
  // so the loop ends, and the loop below skips it.
  while (rows_.size() < shown) {
    platform::Node& made = row_template.Instantiate(scene(), column);
    rows_.emplace_back(made.GetComponent<BoardRow>());
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    BoardRow* row = rows_[i].get();
    if (!row) continue;
    row->node().SetActive(i < shown);
    if (i < shown) row->Show(entries[i], own && entries[i].id == *own);
  }
}

// The player's entry on today's board, as the service last named it.
std::optional<long long> BoardScreen::PlayersRun() const {
  return Game::Progress::Of(*this).board_run(Game::Today());
}

void BoardScreen::ChooseRun(long long id, bool race) {
  platform::HttpClient* net = services().net;
  // One run is fetched at a time: presses are ignored until the answer clears the flag, which it
  // does whether or not it brought a run.
  if (!net || fetching_run_) return;
  fetching_run_ = true;
  ShowStatus(kLoading);
  net->Request(*this, "GET", "/api/runs/" + std::to_string(id), "",
               [this, race](const platform::HttpAnswer& answer) {
                 fetching_run_ = false;
                 const auto code = answer.ok() ? ReadRunCode(answer.body) : std::nullopt;
                 ShowStatus(code ? "" : kRunUnreachable);
                 if (code) Game::OpenRunCode(*code, race);
               });
}

void BoardScreen::OpenNameCard() {
  if (name_card) name_card->Open();
}

bool BoardScreen::CloseTop() {
  // The card is asked first, so one back press closes one thing: the card, and the board only on
  // the next press.
  if (name_card && name_card->is_open()) {
    name_card->Cancel();
    return true;
  }
  if (!is_open()) return false;
  Close();
  return true;
}

void BoardScreen::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<BoardScreen>("BoardScreen")
      .Field("panel", &BoardScreen::panel, Required)
      .Field("title", &BoardScreen::title)
      .Field("players", &BoardScreen::players)
      .Field("status", &BoardScreen::status, Required)
      .Field("list", &BoardScreen::list, Required)
      .Field("row_template", &BoardScreen::row_template, Required)
      .Field("top_tab", &BoardScreen::top_tab)
      .Field("around_tab", &BoardScreen::around_tab)
      .Field("name_card", &BoardScreen::name_card);
}

}  // namespace Project::UI
