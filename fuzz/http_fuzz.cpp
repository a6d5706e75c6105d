// The score service's HTTP side: the input is the bytes a client sends, read with the listener's
// own limits, and what reads as a request is answered by the service's endpoints on a real SQLite
// store (with the tests' own run codes for replays). Whatever arrives, the answer is JSON, a read
// that fails is a 4xx (or a closed connection), and nothing fails inside the service (no 5xx).
#include <boost/beast/core/flat_buffer.hpp>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz_files.h"
#include "server/api/score_api.h"
#include "server/http/http_exchange.h"
#include "server/store/open_store.h"
#include "support/server/fake_run_codes.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

struct Service {
  Service()
      : store(drift_server::OpenStore((drift_fuzz::ScratchFolder() / "scores.db").string())),
        api(*store, verifier, Settings()) {}

  static drift_server::ApiSettings Settings() {
    drift_server::ApiSettings settings;
    settings.install_runs_per_minute = 1'000'000'000;
    settings.address_runs_per_minute = 1'000'000'000;
    settings.behind_proxy = true;
    return settings;
  }

  test_support::FakeVerifier verifier;
  std::unique_ptr<drift_server::RunStore> store;
  drift_server::ScoreApi api;
};

void CheckAnswer(const drift_server::ApiResponse& response) {
  Check(response.status >= 200 && response.status < 500);
  const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  Check(body.is_object());
  if (response.status >= 400) Check(body.contains("error") && body["error"].is_string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Service service;
  const drift_server::HttpLimits limits;
  drift_server::RequestParser parser;
  drift_server::LimitParser(parser, limits);
  boost::beast::error_code error;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && !parser.is_done() && !error) {
    const std::size_t used = parser.put(boost::asio::buffer(rest.data(), rest.size()), error);
    if (error == boost::beast::http::error::need_more) {
      error = {};
      if (used == 0) break;
    }
    rest.remove_prefix(used);
  }
  if (!error && !parser.is_done()) parser.put_eof(error);
  if (error || !parser.is_done()) {
    const auto answer = drift_server::ReadFailureResponse(error, false, limits);
    if (answer) {
      Check(answer->status >= 400 && answer->status < 500);
      CheckAnswer(*answer);
    }
    return 0;
  }
  CheckAnswer(service.api.Handle(drift_server::ToApiRequest(parser.get(), "127.0.0.1")));
  return 0;
}
