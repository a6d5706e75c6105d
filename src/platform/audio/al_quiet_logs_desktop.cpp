#include <dlfcn.h>

#include <cstdlib>

#include "platform/audio/detail/al_quiet_logs.h"

namespace platform {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound prints its errors straight to stderr. OpenAL Soft loads it at run time, so set the handler
// on the same copy, without linking it; on a system without ALSA there is nothing to silence.
void SilenceAlsaErrors() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);  // kept open: the handler must stay installed
  if (!alsa) return;
  if (auto set_handler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set_handler(IgnoreAlsaError);
  }
}

}  // namespace

void QuietOpenAlLogs() {
  if (std::getenv("ALSOFT_LOGLEVEL")) return;
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  setenv("ALSOFT_LOGFILE", "/dev/null", 0);
  SilenceAlsaErrors();
}

}  // namespace platform
