#include "support/app/drift_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace test_support {
namespace {

// Keyed by name, so an entry in run.env replaces the inherited one. The display variables go
// first, which lets a test put DISPLAY back through run.env.
std::vector<std::string> ChildEnvironment(const DriftRun& run) {
  std::map<std::string, std::string> vars;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    // Splits at the first '=' only: "A=b=c" gives the name A and the value "b=c".
    if (equals != std::string::npos) vars[text.substr(0, equals)] = text.substr(equals + 1);
  }
  vars.erase("DISPLAY");
  vars.erase("WAYLAND_DISPLAY");
  for (const auto& [name, value] : run.env) {
    if (value)
      vars[name] = *value;
    else
      vars.erase(name);
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// The pointers lead into the strings' own storage, so the vector passed in must outlive them and
// stay unchanged. execve needs the closing null to find the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes until the child closes them or the time is up.
bool Collect(int out_fd, int err_fd, double timeout_seconds, DriftResult& result) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The remainder is cut to whole milliseconds, so less than 1 ms left counts as time up.
    if (left.count() <= 0) return false;
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips negative descriptors, so a finished pipe no longer wakes the loop while the
        // other is still being read.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

DriftResult RunDrift(const DriftRun& run) {
  return RunProgram(DRIFT_BINARY, run);
}

DriftResult RunProgram(const std::string& program, const DriftRun& run) {
  std::vector<std::string> argv_strings{program};
  argv_strings.insert(argv_strings.end(), run.args.begin(), run.args.end());
  std::vector<std::string> env_strings = ChildEnvironment(run);
  std::vector<char*> argv = Pointers(argv_strings);
  std::vector<char*> envp = Pointers(env_strings);
  // Made before the fork: the child may only make async-signal-safe calls.
  const std::string failed = "cannot start " + program + "\n";

  int out_pipe[2], err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot make pipes");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    const int null_input = ::open("/dev/null", O_RDONLY);
    if (null_input >= 0) ::dup2(null_input, STDIN_FILENO);
    if (run.in_child) run.in_child();
    ::execve(argv[0], argv.data(), envp.data());
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, failed.data(), failed.size());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (run.started) run.started(pid);

  DriftResult result;
  if (!Collect(out_pipe[0], err_pipe[0], run.timeout_seconds, result)) {
    result.timed_out = true;
    ::kill(pid, SIGKILL);
  }
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::vector<std::string> DriftResult::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool DriftResult::HasSanitizerReport() const {
  for (const char* mark :
       {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
    if (err.find(mark) != std::string::npos || out.find(mark) != std::string::npos) return true;
  return false;
}

std::string DriftResult::Describe() const {
  std::ostringstream text;
  // The heading gives the full size of stderr, since the text below it is cut to 4000 bytes.
  text << "exit code " << exit_code << ", signal " << signal << (timed_out ? ", timed out" : "")
       << "\n--- stderr (" << err.size() << " bytes) ---\n"
       << err.substr(0, 4000) << "\n--- stdout ---\n"
       << out.substr(0, 2000);
  return text.str();
}

std::vector<std::string> AutoplayArgs(const std::string& prefs, double seconds, const char* mode) {
  return {"--headless", "--autoplay", "--mode", mode, "--seconds", std::to_string(seconds), "--prefs", prefs};
}

}  // namespace test_support
