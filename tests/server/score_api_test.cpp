// The service's endpoints, called as the HTTP listener calls them, on both stores, with the
// tests' own run codes: what is stored comes from the replay alone, and every bad request is
// refused with the right 4xx, naming what is wrong, leaving the store as it was.
#include "server/api/score_api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/server/fake_run_codes.h"
#include "support/server/store_fixture.h"

namespace test_support {
namespace {

using drift_server::ApiRequest;
using drift_server::ApiResponse;
using nlohmann::json;

constexpr const char* kInstall = "0123456789abcdef0123456789abcdef";
constexpr const char* kOtherInstall = "fedcba9876543210fedcba9876543210";

class ScoreApiTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    store_ = OpenStore();
    settings_.now_ms = [this] { return now_ms_; };
    api_ = std::make_unique<drift_server::ScoreApi>(*store_, verifier_, settings_);
  }

  ApiResponse Send(std::string method, std::string target, std::string body = "",
                   std::string forwarded = "") const {
    return api_->Handle(
        ApiRequest{std::move(method), std::move(target), std::move(body), "10.0.0.1", std::move(forwarded)});
  }
  ApiResponse Submit(const std::string& code, const std::string& name = "Ann",
                     const std::string& install = kInstall, const std::string& forwarded = "") const {
    return Send("POST", "/api/runs", json{{"code", code}, {"name", name}, {"install", install}}.dump(),
                forwarded);
  }
  static json Body(const ApiResponse& response) { return json::parse(response.body); }
  static std::string Header(const ApiResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
      if (key == name) return value;
    }
    return "";
  }

  FakeVerifier verifier_;
  drift_server::ApiSettings settings_;
  std::int64_t now_ms_ = 1'750'000'000'000;
  std::unique_ptr<drift_server::RunStore> store_;
  std::unique_ptr<drift_server::ScoreApi> api_;
};

TEST_P(ScoreApiTest, AcceptedRunIsScoredByItsReplayAndRanked) {
  FakeRun run;
  run.score = 87;
  const std::string code = FakeCode(run);
  const ApiResponse accepted =
      Send("POST", "/api/runs",
           json{{"code", code}, {"name", "Ann"}, {"install", kInstall}, {"score", 99999}}.dump());
  ASSERT_EQ(accepted.status, 201) << accepted.body;
  const json answer = Body(accepted);
  EXPECT_EQ(answer["score"], 87) << "the score the body claimed is never read";
  EXPECT_EQ(answer["rank"], 1);
  EXPECT_EQ(answer["best"], true);
  EXPECT_TRUE(answer["held"].is_null());
  EXPECT_EQ(answer["board"]["board"], "daily/2025-06-01");
  EXPECT_EQ(answer["board"]["top"][0]["name"], "Ann");
  EXPECT_EQ(answer["board"]["around"][0]["id"], answer["id"]);
  const std::string location = Header(accepted, "Location");
  EXPECT_EQ(location, "/api/runs/" + answer["id"].dump());

  const ApiResponse stored = Send("GET", location);
  ASSERT_EQ(stored.status, 200);
  EXPECT_EQ(Body(stored)["code"], code);
  EXPECT_EQ(Body(stored)["score"], 87);

  run.score = 90;
  run.nonce = "2";
  EXPECT_EQ(Body(Submit(FakeCode(run), "Bo", kOtherInstall))["rank"], 1);
  const json board = Body(Send("GET", "/api/boards/daily/2025-06-01?limit=1&around=" + answer["id"].dump()));
  EXPECT_EQ(board["players"], 2);
  ASSERT_EQ(board["top"].size(), 1u);
  EXPECT_EQ(board["top"][0]["name"], "Bo");
  EXPECT_EQ(board["around"][1]["rank"], 2);
  EXPECT_EQ(board["around"][1]["name"], "Ann");
}

TEST_P(ScoreApiTest, HeldRunIsStoredWithItsReasonAndKeptOffTheBoard) {
  FakeRun run;
  run.held = "the autoplayer's timing";
  const ApiResponse held = Submit(FakeCode(run));
  ASSERT_EQ(held.status, 201) << held.body;
  EXPECT_EQ(Body(held)["held"], "the autoplayer's timing");
  EXPECT_TRUE(Body(held)["rank"].is_null());
  EXPECT_EQ(Body(Send("GET", "/api/boards/daily/2025-06-01"))["players"], 0);
  EXPECT_EQ(Body(Send("GET", "/api/runs/" + Body(held)["id"].dump()))["held"], "the autoplayer's timing");
}

TEST_P(ScoreApiTest, SoloRunsHaveABoardForEachSeed) {
  FakeRun run;
  run.mode = "solo";
  run.seed = 18446744073709551615ull;
  ASSERT_EQ(Submit(FakeCode(run)).status, 201);
  EXPECT_EQ(Body(Send("GET", "/api/boards/solo?seed=18446744073709551615"))["players"], 1);
  EXPECT_EQ(Body(Send("GET", "/api/boards/solo?seed=7"))["players"], 0);
}

TEST_P(ScoreApiTest, SameRunTwiceIsRefusedNamingTheStoredOne) {
  const std::string code = FakeCode(FakeRun{});
  const json first = Body(Submit(code));
  for (const std::string& again : {code, "https://drift.example/#run=" + code}) {
    const ApiResponse repeat = Submit(again, "Other", kOtherInstall);
    EXPECT_EQ(repeat.status, 409);
    EXPECT_EQ(Body(repeat)["id"], first["id"]);
    EXPECT_NE(Body(repeat)["error"].get<std::string>().find("already stored"), std::string::npos);
  }
  EXPECT_EQ(Body(Send("GET", "/api/boards/daily/2025-06-01"))["players"], 1);
}

TEST_P(ScoreApiTest, CodeFromAnotherVersionIsRefusedNamingBoth) {
  FakeRun run;
  run.version = "0.0.9";
  const ApiResponse refused = Submit(FakeCode(run));
  EXPECT_EQ(refused.status, 409);
  const json body = Body(refused);
  EXPECT_EQ(body["code_version"], "0.0.9");
  EXPECT_EQ(body["version"], kFakeGameVersion);
  const std::string error = body["error"];
  EXPECT_NE(error.find("0.0.9"), std::string::npos) << error;
  EXPECT_NE(error.find(std::string("version ") + kFakeGameVersion), std::string::npos) << error;
}

TEST_P(ScoreApiTest, BadSubmissionsAreRefusedNamingWhatIsWrongAndLeaveTheStoreWhole) {
  const std::string good = FakeCode(FakeRun{});
  ASSERT_EQ(Submit(good).status, 201);
  std::string flipped = FakeCode("flipped", 11);
  flipped[5] ^= 0x01;
  FakeRun too_long;
  too_long.frames = kFakeMaxFrames + 1;
  FakeRun race;
  race.mode = "race";
  const auto submission = [](const std::string& code, const json& name, const json& install = kInstall) {
    return json{{"code", code}, {"name", name}, {"install", install}}.dump();
  };
  const struct {
    std::string body;
    int status;
    std::string error;
  } cases[] = {
      {"{", 400, "body: not JSON"},
      {"[1, 2]", 400, "body: a JSON object"},
      {"{\"name\": \"Ann\"}", 400, "code: missing"},
      {json{{"code", 5}}.dump(), 400, "code: a string is expected"},
      {submission("", "Ann"), 400, "code: empty"},
      {submission(std::string(9000, 'F'), "Ann"), 400, "code: longer than 8192 bytes"},
      {json{{"code", good}}.dump(), 400, "name: missing"},
      {submission(good, 42), 400, "name: a string is expected"},
      {submission(good, ""), 400, "name: empty"},
      {submission(good, "   "), 400, "name: only spaces"},
      {submission(good, "seventeen chars!!"), 400, "name: longer than 16 characters"},
      {submission(good, "ÅÄÖåäöÆØæøßéèêëüÿ"), 400, "name: longer than 16 characters"},
      {submission(good, "new\nline"), 400, "name: only printable characters"},
      {submission(good, std::string("nul\0x", 5)), 400, "name: only printable characters"},
      {submission(good, "bell\x07"), 400, "name: only printable characters"},
      {submission(good, "del\x7f"), 400, "name: only printable characters"},
      {submission(good, "c1\xc2\x85"), 400, "name: only printable characters"},
      {"{\"code\": \"x\", \"name\": \"\xff\xfe\", \"install\": \"0\"}", 400, "body: not JSON"},
      {submission(good, "Ann", "0123"), 400, "install: 32 hex digits expected"},
      {submission(good, "Ann", "0123456789ABCDEF0123456789ABCDEF"), 400,
       "install: only lowercase hex digits"},
      {submission(good, "Ann", 7), 400, "install: a string is expected"},
      {submission(flipped, "Ann"), 422, "code: its check value does not match"},
      {submission("not a code at all", "Ann"), 422, "code: its check value does not match"},
      {submission(FakeCode(too_long), "Ann"), 422, "code: it claims more frames than the longest run"},
      {submission(FakeCode(race), "Ann"), 422, "code: a run of mode \"race\" has no board"},
  };
  for (const auto& bad : cases) {
    const ApiResponse refused = Send("POST", "/api/runs", bad.body);
    EXPECT_EQ(refused.status, bad.status) << bad.body << " -> " << refused.body;
    const std::string error = Body(refused)["error"];
    EXPECT_TRUE(error.starts_with(bad.error)) << bad.body << " -> " << error;
  }
  const json board = Body(Send("GET", "/api/boards/daily/2025-06-01"));
  EXPECT_EQ(board["players"], 1);
  EXPECT_EQ(Send("GET", "/api/runs/2").status, 404) << "nothing else was stored";
}

TEST_P(ScoreApiTest, NamesAreStoredAsGivenAndComeBackAsJsonText) {
  const std::string names[] = {"');DROP TABLE r", "\" OR 1=1 --", "<b>Ann</b>&amp;", "ÅÄÖåäöÆØæøßéèêëü",
                               "运行者"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    FakeRun run;
    run.nonce = std::to_string(i);
    run.score = static_cast<int>(10 + i);
    std::string install(32, '0');
    install[31] = static_cast<char>('a' + i);
    ASSERT_EQ(Submit(FakeCode(run), names[i], install).status, 201) << names[i];
  }
  const json board = Body(Send("GET", "/api/boards/daily/2025-06-01"));
  ASSERT_EQ(board["top"].size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(board["top"][std::size(names) - 1 - i]["name"], names[i]);
  }
}

TEST_P(ScoreApiTest, TooManyRunsAMinuteAreAnswered429WithRetryAfter) {
  settings_.install_runs_per_minute = 3;
  settings_.address_runs_per_minute = 5;
  api_ = std::make_unique<drift_server::ScoreApi>(*store_, verifier_, settings_);
  int nonce = 0;
  const auto next_code = [&] { return FakeCode(std::to_string(++nonce)); };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Submit(next_code()).status, 201);
  now_ms_ += 20'000;
  const ApiResponse limited = Submit(next_code());
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(Header(limited, "Retry-After"), "40");
  EXPECT_NE(Body(limited)["error"].get<std::string>().find("this install (3 a minute)"), std::string::npos);

  // Another install from the same address has two left, then the address is used up.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Submit(next_code(), "Bo", kOtherInstall).status, 201);
  const ApiResponse address_limited = Submit(next_code(), "Bo", kOtherInstall);
  EXPECT_EQ(address_limited.status, 429);
  EXPECT_NE(Body(address_limited)["error"].get<std::string>().find("this address"), std::string::npos);

  now_ms_ += 40'001;
  EXPECT_EQ(Submit(next_code()).status, 201) << "a minute after the first, one more goes";
}

TEST_P(ScoreApiTest, BehindAProxyThePlayersAddressIsTheLastForwardedOne) {
  settings_.address_runs_per_minute = 1;
  settings_.behind_proxy = true;
  api_ = std::make_unique<drift_server::ScoreApi>(*store_, verifier_, settings_);
  EXPECT_EQ(Submit(FakeCode("a"), "A", kInstall, "1.1.1.1, 203.0.113.5").status, 201);
  EXPECT_EQ(Submit(FakeCode("b"), "B", kOtherInstall, "203.0.113.9").status, 201);
  EXPECT_EQ(Submit(FakeCode("c"), "C", std::string(32, 'c'), "9.9.9.9, 203.0.113.5").status, 429)
      << "the first entry is the client's to write; the last is the proxy's";
}

TEST_P(ScoreApiTest, BadReadsAreRefusedNamingWhatIsWrong) {
  const struct {
    std::string method;
    std::string target;
    int status;
    std::string error;
  } cases[] = {
      {"GET", "/api/boards/daily/2025-02-30", 400, "day: a date YYYY-MM-DD is expected"},
      {"GET", "/api/boards/daily/today", 400, "day: a date YYYY-MM-DD is expected"},
      {"GET", "/api/boards/daily/2025-06-01?limit=0", 400, "limit: a whole number from 1 to 100"},
      {"GET", "/api/boards/daily/2025-06-01?limit=101", 400, "limit: a whole number from 1 to 100"},
      {"GET", "/api/boards/daily/2025-06-01?around=-1", 400, "around: a run's id is expected"},
      {"GET", "/api/boards/daily/2025-06-01?around=1%27%20OR%201=1", 400, "query: only letters, digits"},
      {"GET", "/api/boards/solo", 400, "seed: missing"},
      {"GET", "/api/boards/solo?seed=18446744073709551616", 400, "seed: a whole number is expected"},
      {"GET", "/api/runs/abc", 400, "id: a run's id is expected"},
      {"GET", "/api/runs/999", 404, "no run 999"},
      {"GET", "/api/nothing", 404, "no such endpoint: /api/nothing"},
      {"GET", "/api/runs", 405, "method: this endpoint takes POST"},
      {"DELETE", "/api/runs/1", 405, "method: this endpoint takes GET"},
      {"POST", "/api/boards/daily/2025-06-01", 405, "method: this endpoint takes GET"},
  };
  for (const auto& bad : cases) {
    const ApiResponse refused = Send(bad.method, bad.target);
    EXPECT_EQ(refused.status, bad.status) << bad.method << " " << bad.target << " -> " << refused.body;
    const std::string error = Body(refused)["error"];
    EXPECT_TRUE(error.starts_with(bad.error)) << bad.target << " -> " << error;
  }
}

TEST_P(ScoreApiTest, HealthSaysTheGameVersionItReplays) {
  const ApiResponse health = Send("GET", "/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(Body(health)["ok"], true);
  EXPECT_EQ(Body(health)["version"], kFakeGameVersion);
}

INSTANTIATE_ON_BOTH_STORES(ScoreApiTest);

}  // namespace
}  // namespace test_support
