#pragma once
// Collects the notices logged while it lives instead of printing them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace test_support {

class NoticeCapture {
 public:
  NoticeCapture() {
    platform::SetLogSink([this](bool is_debug, std::string_view message) {
      if (!is_debug) notices_.emplace_back(message);
    });
  }
  ~NoticeCapture() { platform::SetLogSink({}); }
  NoticeCapture(const NoticeCapture&) = delete;
  NoticeCapture& operator=(const NoticeCapture&) = delete;

  const std::vector<std::string>& notices() const { return notices_; }
  void Clear() { notices_.clear(); }

 private:
  std::vector<std::string> notices_;
};

}  // namespace test_support
