/*
 * Writes run codes as fields joined by "~" and reads them back into a Replay. The writer and the
 * verifier share one hash over all the text before the last "~". The verifier tests the hash, the
 * field count, the version, the numbers and the frame limit in that order and stops at the first
 * that fails. Nothing is simulated: the score it reports is the one written in the code.
 */
#include "support/server/fake_run_codes.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace test_support {
namespace {

using drift_server::Replay;

constexpr std::size_t kFields = 10;  // F and the nine fields before the check

std::string Check(std::string_view text) {
  // Arithmetic wraps at 32 bits. The cast keeps bytes above 127 from being sign-extended, and the
  // padding makes the result eight digits whatever the hash.
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return hex;
}

template <typename Number>
bool ReadNumber(const std::string& text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // "12x" parses as 12 but stops at the x, so the end test refuses it; a number too large for its
  // type fails through the error.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

Replay Malformed(std::string why) {
  Replay replay;
  replay.error = std::move(why);
  return replay;
}

}  // namespace

std::string FakeCode(const FakeRun& run) {
  // A "~" inside a value adds a field: car "a~b" makes eleven, which the verifier refuses.
  const std::string text = "F~" + run.version + "~" + run.mode + "~" + run.day + "~" +
                           std::to_string(run.seed) + "~" + run.car + "~" + std::to_string(run.score) + "~" +
                           std::to_string(run.frames) + "~" + run.held + "~" + run.nonce;
  return text + "~" + Check(text);
}

std::string FakeCode(std::string nonce, int score) {
  FakeRun run;
  run.nonce = std::move(nonce);
  run.score = score;
  return FakeCode(run);
}

Replay FakeVerifier::Check(std::string_view code) const {
  const std::size_t last = code.rfind('~');
  // Qualified because the member Check hides the free function here.
  if (last == std::string_view::npos || test_support::Check(code.substr(0, last)) != code.substr(last + 1)) {
    return Malformed("its check value does not match");
  }
  std::vector<std::string> fields;
  for (std::string_view rest = code.substr(0, last);;) {
    const std::size_t tilde = rest.find('~');
    // Empty fields are kept, so an empty held reason does not shift the nonce into its place.
    fields.emplace_back(rest.substr(0, tilde));
    if (tilde == std::string_view::npos) break;
    rest.remove_prefix(tilde + 1);
  }
  if (fields.size() != kFields || fields[0] != "F") return Malformed("not a code of this game");
  Replay replay;
  replay.code_version = fields[1];
  if (replay.code_version != kFakeGameVersion) {
    replay.outcome = Replay::Outcome::kOtherVersion;
    replay.error = "made by version " + replay.code_version + "; this is version " + kFakeGameVersion;
    return replay;
  }
  replay.mode = fields[2];
  replay.day = replay.mode == "daily" ? fields[3] : "";
  replay.car = fields[5];
  replay.held_reason = fields[8];
  if (!ReadNumber(fields[4], replay.seed) || !ReadNumber(fields[6], replay.score) ||
      !ReadNumber(fields[7], replay.frames)) {
    return Malformed("a number in it does not read");
  }
  // Exactly 108000 frames still pass; 108001 are too long.
  if (replay.frames > kFakeMaxFrames) {
    replay.outcome = Replay::Outcome::kTooLong;
    replay.error = "it claims more frames than the longest run";
    return replay;
  }
  replay.outcome = Replay::Outcome::kReplayed;
  replay.summary = "{\"score\": " + std::to_string(replay.score) + "}";
  return replay;
}

}  // namespace test_support
