/*
 * Hands each message to the installed sink or, without one, to standard error. The sink and the
 * name are function-local statics, built on first use, so logging does not depend on the order in
 * which globals are initialised.
 */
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

std::string& LogName() {
  static std::string name;
  return name;
}

void Print(bool is_debug, std::string_view message) {
  // With the name "app" a debug line starts "app [debug]: "; without a name it starts "[debug]: "
  // and a notice has no prefix.
  std::string prefix = LogName();
  if (is_debug) prefix += prefix.empty() ? "[debug]" : " [debug]";
  if (!prefix.empty()) prefix += ": ";
  std::fprintf(stderr, "%s%.*s\n", prefix.c_str(), static_cast<int>(message.size()), message.data());
}

bool DebugEnabled() {
  // Read once, so later changes to the environment have no effect.
  static const bool enabled = std::getenv("DRIFT_DEBUG") != nullptr;
  return enabled;
}

}  // namespace

void StartLog(const AppIdentity& identity) {
  LogName() = identity.log_name;
}

void SetLogSink(LogSink sink) {
  Sink() = std::move(sink);
}

void LogNotice(std::string_view message) {
  if (Sink()) return Sink()(false, message);
  Print(false, message);
}

void LogDebug(std::string_view message) {
  // A sink receives debug lines even when DRIFT_DEBUG is unset.
  if (Sink()) return Sink()(true, message);
  if (DebugEnabled()) Print(true, message);
}

}  // namespace platform
