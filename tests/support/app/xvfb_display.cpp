#include "support/app/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr int kStartTimeoutMs = 60000;

// What the server writes on its display pipe: the number and a newline, once it takes clients.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  pollfd pending{fd, POLLIN, 0};
  // A pipe may deliver the line in pieces: "1" and then "2\n" must give "12", so reading goes on
  // until the newline.
  while (text.find('\n') == std::string::npos) {
    const int ready = ::poll(&pending, 1, kStartTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return "";
    char buffer[32];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the write end is closed, as when the server has exited, so a failed start is
    // noticed without sitting out the timeout.
    if (n <= 0) return "";
    text.append(buffer, static_cast<std::size_t>(n));
  }
  text.erase(text.find('\n'));
  return text;
}

}  // namespace

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / name;
    std::error_code error;
    // Folders can carry the execute bit as well, hence the regular file test; the error code keeps
    // an unreadable entry from throwing.
    if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::string MissingProgram(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (!FindProgram(name)) return name;
  return "";
}

XvfbDisplay::XvfbDisplay() {
  const std::optional<fs::path> xvfb = FindProgram("Xvfb");
  if (!xvfb) throw std::runtime_error("Xvfb is not installed");
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  // Everything the child needs is made before the fork.
  const std::string log = (scratch_.path() / "xvfb.log").string();
  // The screen holds the largest window a test opens (720x1280) whole, so all of it can be read
  // back. -noreset: an X server resets itself when its last client leaves (one game ended and the next
  // not yet there), and a busy machine's next client could knock while it does.
  std::vector<std::string> args{xvfb->string(), "-displayfd", std::to_string(ready[1]),
                                "-screen",      "0",          "1280x1440x24",
                                "-nolisten",    "tcp",        "-noreset"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    throw std::runtime_error("cannot fork for Xvfb");
  }
  if (pid_ == 0) {
    // A test that dies leaves no server behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::fcntl(ready[1], F_SETFD, 0);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    const int null_input = ::open("/dev/null", O_RDONLY);
    if (null_input >= 0) ::dup2(null_input, STDIN_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(ready[1]);
  const std::string number = ReadDisplayNumber(ready[0]);
  ::close(ready[0]);
  if (number.empty()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start: " + test_support::ReadFileBytes(log));
  }
  name_ = ":" + number;
}

// The wait comes before scratch_ is destroyed, so the server has ended by the time its log's
// folder goes.
XvfbDisplay::~XvfbDisplay() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace test_support
