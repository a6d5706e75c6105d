// drift-server as it runs, but replaying the tests' own run codes (support/server/fake_run_codes.h).
// `fake_replay_server --print-codes N [--day YYYY-MM-DD]` prints N distinct codes, one a line, for
// the load benchmark, and exits.
#include <cstdio>
#include <cstring>
#include <string>

#include "server/api/request_target.h"
#include "server/server_program.h"
#include "support/server/fake_run_codes.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--print-codes") == 0) {
    const auto count = drift_server::DecimalIn(argv[2], 1, 100'000'000);
    if (!count) return 2;
    test_support::FakeRun run;
    if (argc >= 5 && std::strcmp(argv[3], "--day") == 0) run.day = argv[4];
    for (std::uint64_t i = 0; i < *count; ++i) {
      run.nonce = std::to_string(i);
      run.score = static_cast<int>(i * 7919 % 300);
      std::printf("%s\n", test_support::FakeCode(run).c_str());
    }
    return 0;
  }
  const test_support::FakeVerifier verifier;
  return drift_server::RunServerProgram(argc, argv, verifier);
}
