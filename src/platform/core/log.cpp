#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

bool DebugEnabled() {
  static const bool enabled = std::getenv("DRIFT_DEBUG") != nullptr;
  return enabled;
}

}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void LogNotice(std::string_view message) {
  if (Sink()) return Sink()(false, message);
  std::fprintf(stderr, "drift: %.*s\n", static_cast<int>(message.size()), message.data());
}

void LogDebug(std::string_view message) {
  if (Sink()) return Sink()(true, message);
  if (DebugEnabled()) std::fprintf(stderr, "drift [debug]: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace platform
