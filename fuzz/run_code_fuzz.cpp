// A run's code as anyone may send one: pasted into a link, passed to --verify, posted to the score
// service. The first byte picks what the rest is:
//   even: the text itself (a code, a link, anything), read as the game reads it;
//   odd:  the code's bytes before their check value, which is added, so the reader gets past the
//         check into every field behind it.
// Whatever it holds, reading ends in a code this version replays or a one-line refusal, never a
// crash, a hang or memory without bound; a code read back writes the same text again, and a short
// one replays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/base64url.h"
#include "app/code_bytes.h"
#include "app/run_check.h"
#include "app/run_code.h"
#include "fuzz_files.h"

namespace {

void Abort(std::string_view why) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(why.size()), why.data());
  std::abort();
}

// Runs this short are replayed whole: longer ones would slow the search for little.
constexpr long kReplayedFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drift_fuzz::SilenceNotices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text;
  if (data[0] % 2 == 0) {
    text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    drift_app::ByteWriter bytes;
    for (std::size_t i = 1; i < size; ++i) bytes.Byte(data[i]);
    bytes.Check();
    text = drift_app::EncodeBase64Url(bytes.bytes());
  }
  const drift_app::DecodedCode decoded = drift_app::DecodeRunCode(text);
  if (decoded.fault != drift_app::CodeFault::kNone) {
    if (decoded.error.empty() || decoded.error.find('\n') != std::string::npos)
      Abort("a refused code must be told in one line: " + decoded.error);
    return 0;
  }
  const std::string again = drift_app::EncodeRunCode(decoded.code);
  if (drift_app::DecodeRunCode(again).code != decoded.code)
    Abort("a code read back does not write the same run");
  if (decoded.code.frames <= kReplayedFrames) {
    const drift_app::RunCheck check = drift_app::CheckRunCode(again);
    const bool told = check.result == drift_app::RunCheck::Result::kReplayed
                          ? !check.summary.empty()
                          : !check.error.empty() && check.error.find('\n') == std::string::npos;
    if (!told) Abort("a check must give the run's line or one line why not: " + check.error);
  }
  return 0;
}
