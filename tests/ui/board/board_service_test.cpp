// How the game talks to the score service: what it reads from the service's answers (and what it
// refuses to read), and the daily runs waiting in the store, sent one by one once the service is
// found, kept while it cannot take them, and let go when it stored or refused them for good.
#include "ui/board/board_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/progress/progress.h"
#include "platform/scene/scene.h"
#include "support/platform/fake_http_client.h"
#include "support/platform/notice_capture.h"
#include "support/scene_services.h"
#include "support/test_engine.h"
#include "ui/board/board_answers.h"

namespace board_service_test {

using Project::Game::Progress;
using Project::UI::BoardService;
using Project::UI::SubmitOutcome;

TEST(BoardAnswers, ASubmissionsStatusSaysWhetherItsRunStaysQueued) {
  const struct {
    int status;
    const char* body;
    SubmitOutcome outcome;
  } cases[] = {
      {201, R"({"id": 4, "best": true, "held": null})", SubmitOutcome::kStored},
      {201, "", SubmitOutcome::kStored},
      // Sent before, its answer lost: the service names the stored run.
      {409, R"({"error": "this run is already stored, as run 4", "id": 4})", SubmitOutcome::kStored},
      {409, R"({"error": "made by version 0.1", "code_version": "0.1", "version": "0.2"})",
       SubmitOutcome::kRefused},
      {422, R"({"error": "code: altered"})", SubmitOutcome::kRefused},
      {400, "", SubmitOutcome::kRefused},
      {413, "", SubmitOutcome::kRefused},
      {429, R"({"error": "too many"})", SubmitOutcome::kTryLater},
      {503, "", SubmitOutcome::kTryLater},
      {502, "<html>proxy</html>", SubmitOutcome::kTryLater},
      {0, "", SubmitOutcome::kTryLater},
      // Not what the service answers (a captive portal, a static host): nothing is known of the run.
      {200, "<html></html>", SubmitOutcome::kTryLater},
      {302, "", SubmitOutcome::kTryLater},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Project::UI::SubmitOutcomeOf(c.status, c.body), c.outcome) << c.status << " " << c.body;
}

TEST(BoardAnswers, ABoardReadsWholeOrNotAtAll) {
  const auto page = Project::UI::ReadBoardPage(
      R"({"players": 2, "top": [{"rank": 1, "id": 7, "name": "<size=200>x", "score": 31},
                                {"rank": 2, "id": 9, "name": "Bo", "score": 12}], "around": []})");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->players, 2);
  ASSERT_EQ(page->top.size(), 2u);
  EXPECT_EQ(page->top[0], (Project::UI::BoardEntry{1, 7, "<size=200>x", 31}));
  EXPECT_TRUE(page->around.empty());

  for (const char* junk : {
           "",
           "<html>502</html>",
           "[]",
           R"({"top": []})",
           R"({"players": 1, "top": [{"rank": 1, "id": 7, "name": 5, "score": 31}]})",
           R"({"players": 1, "top": [{"rank": 1, "id": 7, "name": "A", "score": 1e99}]})",
           R"({"players": 1, "top": [{"rank": 1, "id": 7, "name": "A", "score": 3}], "around": {}})",
           R"({"players": "1", "top": []})",
       })
    EXPECT_FALSE(Project::UI::ReadBoardPage(junk)) << junk;
}

const char* const kHealthy = R"({"ok": true, "version": "0.2"})";
const auto kMonday = std::chrono::sys_days{std::chrono::year{2027} / 1 / 4};

class BoardServiceScene : public ::testing::Test, protected test_support::SceneServices {
 protected:
  BoardServiceScene() : SceneServices(kPrefs) {}

  // A scene with the board's service in it, as the menu holds one; `net` null for none.
  void Start(platform::HttpClient* net) {
    platform::Services s = Wire();
    s.net = net;
    engine = std::make_unique<test_support::TestEngine>(s);
    engine->engine().SetSceneList(
        {[](platform::Scene& scene) { scene.CreateNode("Board").AddComponent<BoardService>(); }});
    engine->engine().LoadSceneNow(0);
    engine->Frame();
  }

  std::vector<std::string> Queued() {
    std::vector<std::string> codes;
    for (const auto& run : progress.queued_runs()) codes.push_back(run.code);
    return codes;
  }

  Progress progress{&prefs};
  test_support::FakeHttpClient net;
  std::unique_ptr<test_support::TestEngine> engine;
};

TEST_F(BoardServiceScene, WithoutAServiceNothingIsAskedAndTheQueueStays) {
  progress.QueueRun(kMonday, 10, "A");
  Start(nullptr);
  ASSERT_NE(BoardService::instance(), nullptr);
  EXPECT_FALSE(BoardService::instance()->found());
  BoardService::instance()->SendQueued();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"A"}));
}

// The site's own healthz (a static host's answer), or a host that has no such path at all.
TEST_F(BoardServiceScene, AHostWithoutTheServiceIsAskedOnceAndSentNothing) {
  progress.QueueRun(kMonday, 10, "A");
  for (const auto& [status, body] :
       std::vector<std::pair<int, std::string>>{{200, R"({"ok": false, "service": "none"})"},
                                                {404, "not found"},
                                                {200, "<html>a portal</html>"}}) {
    net.presence = platform::HttpClient::Presence::kUnknown;
    Start(&net);
    net.Answer("/healthz", status, body);
    engine->Frames(60 * 60, 1.0f / 60.0f);  // a minute on the menu
    EXPECT_TRUE(net.asked.empty()) << body;
    EXPECT_FALSE(BoardService::instance()->found()) << body;
    // A menu opened again asks nothing either.
    engine->engine().LoadSceneNow(0);
    engine->Frame();
    EXPECT_TRUE(net.asked.empty()) << body;
  }
  EXPECT_EQ(Queued(), (std::vector<std::string>{"A"}));
}

TEST_F(BoardServiceScene, QueuedRunsGoOneByOneWithTheNameAndInstallAndLeaveAsTheServiceSettlesThem) {
  test_support::NoticeCapture notices;
  progress.SetPlayerName("<size=200>x");
  for (const char* code : {"A", "B", "C", "D"}) progress.QueueRun(kMonday, 10, code);
  Start(&net);
  net.Answer("/healthz", 200, kHealthy);
  ASSERT_TRUE(BoardService::instance()->found());

  std::vector<std::string> sent;
  const auto answer_next = [&](int status, const std::string& body) {
    ASSERT_EQ(net.asked.size(), 1u) << "one run at a time";
    const auto posted = nlohmann::json::parse(net.asked[0].body);
    EXPECT_EQ(net.asked[0].method, "POST");
    EXPECT_EQ(posted["name"], "<size=200>x");
    EXPECT_EQ(posted["install"], progress.InstallId());
    sent.push_back(posted["code"]);
    net.Answer("/api/runs", status, body);
  };
  answer_next(201, R"({"id": 11, "best": true, "held": null})");
  answer_next(409, R"({"error": "already stored", "id": 5})");
  answer_next(503, "");  // busy: it stays, and nothing more is sent for now
  EXPECT_TRUE(net.asked.empty());
  EXPECT_EQ(progress.board_run(kMonday), 11);

  engine->Frames(static_cast<int>(BoardService::kRetrySeconds * 10) + 10, 0.1f);
  answer_next(422, R"({"error": "code: it does not replay"})");
  answer_next(201, R"({"id": 12, "best": false, "held": null})");
  EXPECT_TRUE(net.asked.empty());
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[2], sent[3]) << "the run the service was too busy for is the one sent again";
  EXPECT_EQ(progress.board_run(kMonday), 11) << "a run that is not the player's best does not stand for them";
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("422: code: it does not replay"), std::string::npos)
      << notices.notices()[0];
}

TEST_F(BoardServiceScene, ServiceAwayIsAskedAgainLaterAndThenSentTheQueue) {
  progress.QueueRun(kMonday, 10, "A");
  Start(&net);
  // No answer, and the page's offline cache saying so, are the same: asked again later.
  for (const auto& [status, body] :
       std::vector<std::pair<int, std::string>>{{0, ""}, {200, R"({"ok": false, "offline": true})"}}) {
    net.Answer("/healthz", status, body);
    engine->Frames(10, 0.1f);
    EXPECT_TRUE(net.asked.empty()) << "asked again at once";
    engine->Frames(static_cast<int>(BoardService::kRetrySeconds * 10) + 10, 0.1f);
  }
  net.Answer("/healthz", 200, kHealthy);
  net.Answer("/api/runs", 201, R"({"id": 3, "best": true, "held": null})");
  EXPECT_TRUE(Queued().empty());
}

}  // namespace board_service_test
