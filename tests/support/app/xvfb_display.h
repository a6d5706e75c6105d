#pragma once
// A private X server for the tests that play the game's real window: an Xvfb of the test's own,
// on a display number the server picks itself, so tests running side by side never meet.
#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "support/platform/scratch_dir.h"

namespace test_support {

// The program's full path, found on PATH as a shell would.
std::optional<std::filesystem::path> FindProgram(const std::string& name);
// The first of the programs that is not on PATH, or empty when all are.
std::string MissingProgram(std::initializer_list<const char*> names);

class XvfbDisplay {
 public:
  // Starts Xvfb with one 1280x1024 screen and waits until it takes clients; throws, with what
  // the server said, when it cannot start.
  XvfbDisplay();
  // Stops the server and waits for it to end.
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // The DISPLAY value of the server, such as ":3".
  const std::string& name() const { return name_; }

 private:
  test_support::ScratchDir scratch_;  // holds the server's log
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace test_support
