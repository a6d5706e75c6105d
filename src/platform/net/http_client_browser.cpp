// The browser's requests are the page's fetch() to its own origin: the score service shares the
// site's address, and a page opened from another host has none to talk to.
#include <emscripten.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/scene/component.h"

namespace platform {
namespace {

struct Pending {
  std::weak_ptr<const bool> asker;
  HttpClient::Done done;
};

std::map<int, Pending>& InFlight() {
  static std::map<int, Pending> in_flight;
  return in_flight;
}

std::vector<std::pair<int, HttpAnswer>>& Answered() {
  static std::vector<std::pair<int, HttpAnswer>> answered;
  return answered;
}

// Sends the request; the page calls drift_http_done with its answer, or a status of 0.
// (The JavaScript is kept out of clang-format, which would split its arrows and its ===, and
// in double quotes: the preprocessor reads '' as an empty character.)
// clang-format off
EM_JS(void, drift_http_send,
      (int id, const char* method, const char* path, const char* body, int limit, int timeout_ms), {
        const controller = new AbortController();
        const timer = setTimeout(() => controller.abort(), timeout_ms);
        const verb = UTF8ToString(method);
        const init = {method: verb, signal: controller.signal, cache: "no-store"};
        if (verb === "POST") {
          init.body = UTF8ToString(body);
          init.headers = {"Content-Type": "application/json"};
        }
        const done = (status, text) => {
          clearTimeout(timer);
          const bytes = lengthBytesUTF8(text) + 1;
          const at = _malloc(bytes);
          stringToUTF8(text, at, bytes);
          _drift_http_done(id, status, at);
          _free(at);
        };
        fetch(UTF8ToString(path), init)
            .then((response) => response.text().then((text) => done(text.length > limit ? 0 : response.status,
                                                                     text.length > limit ? "" : text)))
            .catch((error) => done(0, String(error && error.message || error)));
      });

// Whether `base` is the page's own origin ("http://host:port"), which the page names the service by.
EM_JS(int, IsPageOrigin, (const char* base), { return UTF8ToString(base) === location.origin ? 1 : 0; });
// clang-format on

class BrowserHttpClient final : public HttpClient {
 public:
  void Deliver() override {
    std::vector<std::pair<int, HttpAnswer>> answered;
    answered.swap(Answered());
    for (auto& [id, answer] : answered) {
      const auto it = InFlight().find(id);
      if (it == InFlight().end()) continue;
      const Pending pending = std::move(it->second);
      InFlight().erase(it);
      if (!pending.asker.expired()) pending.done(answer);
    }
  }

  void Settle() override { Deliver(); }

 protected:
  void Send(const Component& asker, const std::string& method, const std::string& path,
            const std::string& body, Done done, int timeout_seconds) override {
    const int id = ++last_id_;
    InFlight()[id] = Pending{asker.lifetime(), std::move(done)};
    drift_http_send(id, method.c_str(), path.c_str(), body.c_str(), static_cast<int>(kLargestAnswer),
                    timeout_seconds * 1000);
  }

 private:
  int last_id_ = 0;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(const std::string& base, std::string& error) {
  if (!base.empty() && !IsPageOrigin(base.c_str())) {
    error = "the browser talks only to the service at the page's own address";
    return nullptr;
  }
  return std::make_unique<BrowserHttpClient>();
}

}  // namespace platform

// The page's answer to drift_http_send; kept for the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void drift_http_done(int id, int status, const char* body) {
  platform::HttpAnswer answer;
  answer.status = status;
  (status == 0 ? answer.error : answer.body) = body ? body : "";
  platform::Answered().emplace_back(id, std::move(answer));
}
