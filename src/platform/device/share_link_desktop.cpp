/*
 * Shares by copying the text and link to the SDL clipboard, and keeps the site address and the
 * latest outcome as state for the whole process.
 */
#include <SDL.h>

#include "platform/core/log.h"
#include "platform/device/share_link.h"

namespace platform {
namespace {

// Built on the first call, so the address can be set even while another file's globals are being
// initialised.
std::string& SiteAddress() {
  static std::string address;
  return address;
}

ShareOutcome last = ShareOutcome::kFailed;

}  // namespace

void SetShareSite(std::string address) {
  SiteAddress() = std::move(address);
}

std::string ShareSite() {
  return SiteAddress();
}

ShareOutcome ShareText(const std::string& text, const std::string& link) {
  const std::string both = text + "\n" + link;
  if (SDL_SetClipboardText(both.c_str()) != 0) {
    LogNotice(std::string("the run could not be put on the clipboard: ") + SDL_GetError());
    return last = ShareOutcome::kFailed;
  }
  return last = ShareOutcome::kCopied;
}

ShareOutcome LastShareOutcome() {
  return last;
}

}  // namespace platform
