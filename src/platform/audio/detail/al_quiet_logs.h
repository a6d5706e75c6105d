#pragma once

namespace platform {

// Keeps OpenAL Soft's and ALSA's own messages (such as "no card found") out of the game's output, unless
// ALSOFT_LOGLEVEL asks for them. Call before the first OpenAL call.
void QuietOpenAlLogs();

}  // namespace platform
