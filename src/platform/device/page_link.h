#pragma once
// The link a page was opened with, in the browser: the fragment (`#run=CODE`) is forgotten once it
// has been used, so a plain reload does not open it again, and the page can open itself again at
// another fragment. The desktop program has no page: it does neither.
#include <string>

namespace platform {

// Takes the fragment off the page's address, keeping the page's place in its history.
void ForgetPageLink();
// Loads the page again at its own address with `fragment` (none when empty). False where there is
// no page to load.
bool ReopenPage(const std::string& fragment);

}  // namespace platform
