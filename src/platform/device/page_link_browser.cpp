#include <emscripten.h>

#include "platform/device/page_link.h"

// history.state holds the back gesture's entry (loader.js): replacing the address keeps it.
EM_JS(void, drift_page_fragment, (const char* fragment_bytes, int reload), {
  var fragment = UTF8ToString(fragment_bytes);
  var address = location.pathname + location.search + (fragment ? "#" + fragment : "");
  history.replaceState(history.state, document.title, address);
  if (reload) location.reload();
});

namespace platform {

void ForgetPageLink() {
  drift_page_fragment("", 0);
}

bool ReopenPage(const std::string& fragment) {
  drift_page_fragment(fragment.c_str(), 1);
  return true;
}

}  // namespace platform
