#pragma once
// The score service as a test plays it: every request kept until the test answers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/http_client.h"

namespace test_support {

class FakeHttpClient : public platform::HttpClient {
 public:
  struct Asked {
    std::string method;
    std::string path;
    std::string body;
    Done done;
  };
  void Deliver() override {}
  void Settle() override {}

  // Answers the oldest open request for `path`; a test failure when none is open.
  void Answer(const std::string& path, int status, const std::string& body = "") {
    const auto found =
        std::find_if(asked.begin(), asked.end(), [&](const Asked& a) { return a.path == path; });
    ASSERT_NE(found, asked.end()) << path << " was not asked";
    Asked answered = std::move(*found);
    asked.erase(found);
    platform::HttpAnswer answer;
    answer.status = status;
    answer.body = body;
    answered.done(answer);
  }
  bool Open(const std::string& path) const {
    return std::any_of(asked.begin(), asked.end(), [&](const Asked& a) { return a.path == path; });
  }

  std::vector<Asked> asked;

 protected:
  void Send(const platform::Component&, const std::string& method, const std::string& path,
            const std::string& body, Done done, int) override {
    asked.push_back({method, path, body, std::move(done)});
  }
};

}  // namespace test_support
