// The BOARD screen as the game's content makes it (assets/templates/ui/board.json), against a
// service the test answers: "Loading…" until the board comes, its rows with names shown as
// written, the player's own marked, a clear line when the service cannot be reached, a row's run
// fetched and opened to watch or to race, and the back key closing the name card before the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/asset_kinds.h"
#include "app/game_registry.h"
#include "game/progress/progress.h"
#include "game/support/daily_road.h"
#include "game/support/run_requests.h"
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/resources/resource_folder.h"
#include "platform/scene/scene.h"
#include "platform/text/rich_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "support/platform/fake_http_client.h"
#include "support/test_engine.h"
#include "ui/board/board_row.h"
#include "ui/board/board_screen.h"
#include "ui/board/name_card.h"
#include "ui/menu/close_panel.h"

namespace board_panel_test {

using platform::Node;
using Project::UI::BoardRow;
using Project::UI::BoardScreen;

// Id 9 is in both lists, so one answer can serve both views. In this raw string the \n stays two
// characters and becomes a line break only when the JSON is parsed.
const char* const kPage = R"({"board": "daily/2027-01-04", "players": 3,
  "top": [{"rank": 1, "id": 7, "name": "<size=200>x", "score": 31},
          {"rank": 2, "id": 9, "name": "Bo\nb", "score": 12},
          {"rank": 3, "id": 4, "name": "Cy", "score": 5}],
  "around": [{"rank": 2, "id": 9, "name": "Bo\nb", "score": 12}]})";

// Members are built in the order they are declared, and the engine relies on that: the stores, the
// UI system and the fake client come before it and are destroyed after it.
class BoardPanel : public ::testing::Test {
 protected:
  // The component types are registered before the template is fetched, because loading it looks up
  // each type name. A constructor cannot use ASSERT, so a template that fails to load leaves the
  // screen null, and each test checks that first.
  BoardPanel() : t(MakeServices()) {
    t.engine().AddSystem(ui);
    platform::RegisterEngineComponents(registry);
    drift_app::RegisterGameComponents(registry);
    drift_app::RegisterAssetKinds(content, DRIFT_SOURCE_ASSET_DIR);
    Node& canvas = t.scene().CreateNode("canvas");
    canvas.AddComponent<platform::Canvas>();
    std::string error;
    const platform::Template board = content.GetTemplate("ui/board", error);
    EXPECT_TRUE(board) << error;
    if (board) board.Instantiate(t.scene(), &canvas);
    // The screen's instance is read only after a frame has run on the new nodes.
    t.Frame();
    screen = BoardScreen::instance();
  }

  // Runs while the engine member is being initialised, so it may use only members declared above
  // that one. It hands out their addresses, not copies, which lets a test reach the same store and
  // client as the game.
  platform::Services MakeServices() {
    platform::Services services;
    services.prefs = &prefs;
    services.resources = &resources;
    services.ui = &ui;
    services.net = &net;
    return services;
  }

  // With no screen or label this gives "?", so a missing label cannot pass for the empty status
  // that a loaded board is expected to have.
  std::string Status() const { return screen && screen->status ? screen->status->text : "?"; }

  // Rows come in child order, and inactive ones are left out. The screen must not be null here.
  std::vector<BoardRow*> ShownRows() const {
    std::vector<BoardRow*> rows;
    for (Node* child : screen->list->children())
      if (auto* row = child->GetComponent<BoardRow>(); row && child->active_self()) rows.push_back(row);
    return rows;
  }

  // The rows shown, as "rank name score" with the name's markup as the label holds it.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const BoardRow* row : ShownRows())
      rows.push_back(row->rank->text + " " + row->name->text + " " + row->score->text +
                     (row->mine && row->mine->active_self() ? " mine" : ""));
    return rows;
  }

  // The path uses the current day while the page above names a fixed one; the rows are expected to
  // show regardless.
  const std::string kBoardPath = "/api/boards/daily/" + Project::Game::DayText(Project::Game::Today());

  platform::MemoryPrefStore prefs;
  platform::ResourceFolder resources{DRIFT_SOURCE_ASSET_DIR "/resources"};
  platform::UiSystem ui;
  test_support::FakeHttpClient net;
  platform::ComponentRegistry registry;
  platform::ContentLibrary content{DRIFT_SOURCE_ASSET_DIR, registry};
  test_support::TestEngine t;
  BoardScreen* screen = nullptr;
};

TEST_F(BoardPanel, ShowsLoadingThenTheRowsWithNamesAsWrittenAndThePlayersOwnMarked) {
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->is_open());
  // The stored run id must be set before the board opens: it puts "around=9" in the request and
  // marks row 9 as the player's. The other tests start with an empty store, so their request ends
  // at "limit=10".
  Project::Game::Progress(&prefs).SetBoardRun(Project::Game::Today(), 9);
  screen->Open();
  EXPECT_EQ(Status(), "Loading…");
  ASSERT_TRUE(net.Open(kBoardPath + "?limit=10&around=9"));
  net.Answer(kBoardPath + "?limit=10&around=9", 200, kPage);
  t.Frame();
  EXPECT_EQ(Status(), "");
  // The labels hold the escaped form of a name, so the expected text goes through PlainText as
  // well.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 " + platform::PlainText("<size=200>x") + " 31",
                                              "2 " + platform::PlainText("Bo\nb") + " 12 mine", "3 Cy 5"}));
  // The name's markup shows as its own characters, the line break as '?'.
  const auto shown = platform::ParseRichText(platform::PlainText("<size=200>x"));
  ASSERT_EQ(shown.lines.size(), 1u);
  // A default size on the run shows that the size tag was drawn as text and not applied.
  EXPECT_EQ(std::get<platform::TextRun>(shown.lines[0].runs.at(0)).size, platform::RunSize{});
  EXPECT_EQ(platform::PlainText("Bo\nb"), "Bo?b");

  // No further request is answered from here on: both views are filled from the page already
  // received.
  screen->ShowAround();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2 Bo?b 12 mine"}));
  screen->ShowTop();
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(BoardPanel, SaysWhenTheServiceCannotBeReachedOrAnswersJunk) {
  ASSERT_NE(screen, nullptr);
  // Three kinds of failure: no status and no body, an error status with a JSON body, and a success
  // status whose body is not JSON. The screen is closed after each, so that the next opening sends
  // a new request.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
           {0, ""}, {503, R"({"error": "busy"})"}, {200, "<html>a portal</html>"}}) {
    screen->Open();
    net.Answer(kBoardPath + "?limit=10", status, body);
    t.Frame();
    EXPECT_NE(Status().find("The board cannot be reached right now."), std::string::npos)
        << status << " " << body;
    EXPECT_TRUE(Rows().empty());
    screen->Close();
  }
}

TEST_F(BoardPanel, ARowsRunIsFetchedAndOpenedToWatchOrToRace) {
  ASSERT_NE(screen, nullptr);
  std::vector<std::pair<std::string, bool>> chosen;
  // Takes the pending request, if there is one. A choice that led to no request adds nothing, and
  // the final comparison then finds the list too short.
  const auto take = [&] {
    if (const auto request = Project::Game::TakeRunRequest())
      chosen.emplace_back(request->code, request->race);
  };
  screen->Open();
  net.Answer(kBoardPath + "?limit=10", 200, kPage);
  t.Frame();
  const std::vector<BoardRow*> rows = ShownRows();
  ASSERT_EQ(rows.size(), 3u);
  // The first row carries id 7, which is why the run is fetched from that path; the third row
  // carries id 4.
  rows[0]->Watch();
  net.Answer("/api/runs/7", 200, R"({"id": 7, "code": "CODE7", "board": "daily/2027-01-04"})");
  take();
  rows[2]->Race();
  // The first request has been taken by now, so a pending one here could only come from this
  // failed fetch. The same row must still work when it is tried again.
  net.Answer("/api/runs/4", 404, R"({"error": "no such run"})");
  EXPECT_EQ(Status(), "That run cannot be fetched right now.");
  EXPECT_FALSE(Project::Game::RunRequested());
  rows[2]->Race();
  net.Answer("/api/runs/4", 200, R"({"id": 4, "code": "CODE4"})");
  take();
  EXPECT_EQ(chosen, (std::vector<std::pair<std::string, bool>>{{"CODE7", false}, {"CODE4", true}}));
}

TEST_F(BoardPanel, TheBackKeyClosesTheNameCardThenTheBoard) {
  ASSERT_NE(screen, nullptr);
  screen->Open();
  screen->OpenNameCard();
  ASSERT_TRUE(screen->name_card && screen->name_card->is_open());
  // Each call closes one panel, so the board has to stay open after the first.
  EXPECT_TRUE(Project::UI::CloseOpenPanel(t.scene()));
  EXPECT_FALSE(screen->name_card->is_open());
  EXPECT_TRUE(screen->is_open());
  EXPECT_TRUE(Project::UI::CloseOpenPanel(t.scene()));
  EXPECT_FALSE(screen->is_open());
}

}  // namespace board_panel_test
