#include <emscripten.h>

#include "platform/device/share_link.h"

// Module.driftShare: 0 pending, 1 copied, 2 the sheet took it, 3 failed (the order of ShareOutcome).
// A share needs the page's recent touch, which the frame after the tap still has. The sheet's own
// answer (shared, or closed by the player) changes nothing in the game.
EM_JS(int, drift_share_text, (const char* text_bytes, const char* url_bytes), {
  var text = UTF8ToString(text_bytes);
  var url = UTF8ToString(url_bytes);
  if (typeof navigator.share == 'function') {
    Module['driftShare'] = 2;
    navigator.share({text : text, url : url}).catch(function(error) {
      console.warn('drift: share: ' + error);
    });
    return 2;
  }
  if (!navigator.clipboard || typeof navigator.clipboard.writeText != 'function') {
    Module['driftShare'] = 3;
    return 3;
  }
  Module['driftShare'] = 0;
  navigator.clipboard.writeText(text + '\n' + url)
      .then(function() { Module['driftShare'] = 1; })
      .catch(function(error) {
        console.warn('drift: the run could not be put on the clipboard: ' + error);
        Module['driftShare'] = 3;
      });
  return 0;
});

EM_JS(int, drift_share_state, (),
      { return typeof Module["driftShare"] == "number" ? Module["driftShare"] : 3; });

// The page's origin and path: what the game is served from, without its query or fragment.
EM_JS(int, drift_page_site, (char* out, int size),
      { return stringToUTF8(location.origin + location.pathname, out, size); });

namespace platform {
namespace {

ShareOutcome FromPage(int state) {
  return state >= 0 && state <= 3 ? static_cast<ShareOutcome>(state) : ShareOutcome::kFailed;
}

}  // namespace

// The page's address is where the game is served from; nobody else sets it.
void SetShareSite(std::string) {}

std::string ShareSite() {
  char site[4096];
  drift_page_site(site, sizeof site);
  return site;
}

ShareOutcome ShareText(const std::string& text, const std::string& link) {
  return FromPage(drift_share_text(text.c_str(), link.c_str()));
}

ShareOutcome LastShareOutcome() {
  return FromPage(drift_share_state());
}

}  // namespace platform
