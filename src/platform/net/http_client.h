#pragma once
// The game's one way to talk to a score service over HTTP, without ever holding up a frame: a
// request goes off at once and its answer comes back in a later frame, on the game's thread, to
// the component that asked (a component destroyed meanwhile hears nothing). Every request has a
// time limit and every answer a size limit. The desktop sends on a thread of its own; the browser
// with fetch() (http_client_*.cpp). Made only where a service was named: offline and without one
// the game never calls out.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/loop/engine_system.h"

namespace platform {

class Component;

struct HttpAnswer {
  int status = 0;     // 0: no answer came (the service could not be reached, or was too slow)
  std::string body;   // at most kLargestAnswer bytes
  std::string error;  // why there is no answer, one line
  bool ok() const { return status >= 200 && status < 300; }
};

class HttpClient : public EngineSystem {
 public:
  using Done = std::function<void(const HttpAnswer&)>;
  static constexpr int kTimeoutSeconds = 10;
  static constexpr std::size_t kLargestAnswer = 1 << 20;

  // "GET" or "POST" a path of the service ("/api/runs"), with a JSON body for a POST, answered
  // within `timeout_seconds` (a question that must not keep the player waiting asks for less).
  void Request(const Component& asker, const std::string& method, const std::string& path,
               const std::string& body, Done done, int timeout_seconds = kTimeoutSeconds) {
    Send(asker, method, path, body, std::move(done), timeout_seconds);
  }
  // What the game learnt of the service this client talks to, kept with the client so that a scene
  // made later need not ask again: not known yet, there, or a host that has none.
  enum class Presence { kUnknown, kThere, kAbsent };
  Presence presence = Presence::kUnknown;

  // Hands the answers that have come to their askers.
  void BeginFrame(Scene&) override { Deliver(); }
  virtual void Deliver() = 0;
  // Waits until every request sent has its answer (at most their time limits) and hands them
  // over: a session that ends right after a run still hears how its submission went. The browser,
  // which cannot wait, hands over what has come.
  virtual void Settle() = 0;

 protected:
  virtual void Send(const Component& asker, const std::string& method, const std::string& path,
                    const std::string& body, Done done, int timeout_seconds) = 0;
};

// A client of the service at `base` ("http://host:port" or "https://host", optionally with a path
// prefix); "" in the browser is the page's own origin. Null, with `error` saying why, for an
// address that is no such URL.
std::unique_ptr<HttpClient> MakeHttpClient(const std::string& base, std::string& error);

}  // namespace platform
