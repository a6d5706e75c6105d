#pragma once
// One-line messages for the player (notices) and for developers (debug).
// Notices go to standard error; debug lines only when DRIFT_DEBUG is set.
#include <functional>
#include <string_view>

namespace platform {

void LogNotice(std::string_view message);
void LogDebug(std::string_view message);

// Tests capture messages instead of printing them; pass an empty function to restore.
using LogSink = std::function<void(bool is_debug, std::string_view message)>;
void SetLogSink(LogSink sink);

}  // namespace platform
