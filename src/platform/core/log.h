#pragma once
// One-line messages for the player (notices) and for developers (debug).
// Notices go to standard error, each after the program's own name; debug lines only when
// DRIFT_DEBUG is set.
#include <functional>
#include <string_view>

#include "platform/core/app_identity.h"

namespace platform {

// Names the program in front of every line; until it is called, lines carry no name.
void StartLog(const AppIdentity& identity);

void LogNotice(std::string_view message);
void LogDebug(std::string_view message);

// Tests capture messages instead of printing them; pass an empty function to restore.
using LogSink = std::function<void(bool is_debug, std::string_view message)>;
void SetLogSink(LogSink sink);

}  // namespace platform
