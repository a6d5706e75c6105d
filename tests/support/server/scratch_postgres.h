#pragma once
// A real PostgreSQL 15 (Debian's) for the tests: a cluster of its own in a scratch folder, on a
// free port of 127.0.0.1, run as an unprivileged user when the tests run as root (PostgreSQL
// refuses root), and stopped again when the test program ends.
#include <memory>
#include <string>

#include "support/platform/scratch_dir.h"

namespace test_support {

class ScratchPostgres {
 public:
  // This test program's one cluster, started on first use; nullptr, with what is missing in
  // `why`, where PostgreSQL 15 is not installed or does not start.
  static ScratchPostgres* Shared(std::string& why);
  ~ScratchPostgres();

  // A new, empty database on the cluster: its postgresql:// URL.
  std::string NewDatabase();

 private:
  ScratchPostgres() = default;
  bool Start(std::string& why);

  test_support::ScratchDir folder_;
  int port_ = 0;
  int databases_ = 0;
  bool running_ = false;
};

}  // namespace test_support
