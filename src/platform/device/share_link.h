#pragma once
// Handing a line and a link to the player's other programs. In the browser: the system's share
// sheet (navigator.share) where the browser has one (phones), else the clipboard; on the desktop:
// SDL's clipboard. The site's address a link starts with: the page's own in the browser (its
// origin and path, no query or fragment); on the desktop whatever the program was told (empty
// until then).
#include <string>

namespace platform {

enum class ShareOutcome {
  kPending,  // the browser's clipboard has not answered yet
  kCopied,   // on the clipboard: the player may be told so
  kSheet,    // the system's share sheet took it; it speaks for itself
  kFailed,   // nothing took it
};

void SetShareSite(std::string address);
std::string ShareSite();

// Shares `text` and `link`: a sheet gets them apart, a clipboard as one text, the line first.
ShareOutcome ShareText(const std::string& text, const std::string& link);
// What became of the last share since it answered kPending (the desktop answers at once).
ShareOutcome LastShareOutcome();

}  // namespace platform
