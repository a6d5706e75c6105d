/*
 * Runs a program by fork and exec with its standard output and error on one pipe. A reader thread
 * gathers that text under a mutex, while the constructor polls it for the listening line to learn
 * the port. Once Signal or Wait has reaped the child, pid_ is -1 and the reader is joined, so
 * output() is then complete.
 */
#include "support/server/server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

namespace test_support {
namespace {

constexpr auto kStartDeadline = std::chrono::seconds(60);

// The port of "listening on http://ADDRESS:PORT ...", or 0 before that line is whole.
std::uint16_t ListeningPort(std::string_view output) {
  constexpr std::string_view kLine = "listening on http://";
  const std::size_t line = output.find(kLine);
  if (line == std::string_view::npos) return 0;
  const std::size_t end = output.find(' ', line + kLine.size());
  if (end == std::string_view::npos) return 0;
  // Searched backwards from the space, so colons within the address do no harm: "[::1]:8080 "
  // gives 8080.
  const std::size_t colon = output.rfind(':', end);
  return static_cast<std::uint16_t>(std::stoi(std::string(output.substr(colon + 1, end - colon - 1))));
}

}  // namespace

ServerProcess::ServerProcess(const std::string& program, std::vector<std::string> args) {
  args.insert(args.begin(), program);
  args.push_back("--port");
  args.push_back("0");
  // These pointers lead into the strings of args, so args must not change from here on.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  // The parent's write end is closed by now; while it was open, the reader would never see the end
  // of the pipe.
  reader_ = std::thread([this, fd = pipe_fds[0]] { ReadOutput(fd); });
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    port_ = ListeningPort(output());
    if (port_ != 0) return;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {  // it ended before listening
      // Already reaped, so a later Signal sends nothing and returns -1000.
      pid_ = -1;
      // All it said is in the pipe: read to its end before anyone looks at it.
      if (reader_.joinable()) reader_.join();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Signal(SIGKILL);
  // Destroying a thread that is still joinable would terminate the test program.
  if (reader_.joinable()) reader_.join();
}

int ServerProcess::Signal(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
  return Wait();
}

int ServerProcess::Wait() {
  int status = 0;
  if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1000;
  pid_ = -1;
  if (reader_.joinable()) reader_.join();
  // Exit codes are 0 to 255 and a signal is negated, SIGKILL giving -9, so -1000 stays distinct.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string ServerProcess::output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

void ServerProcess::ReadOutput(int fd) {
  char buffer[4096];
  for (;;) {
    // Read without the lock, so output() does not wait on a silent program.
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
}

}  // namespace test_support
