#pragma once
// Runs the game program as a player would start it, for whole-process figures: wall time
// from the start to the exit, and the peak resident memory the system counted.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace drift_bench {

struct ProcessRun {
  bool ok = false;      // started, and exited with status 0
  std::string failure;  // otherwise what happened, for the benchmark's error
  double seconds = 0;
  long peak_resident_kb = 0;
};

// The built game program; its output goes nowhere.
inline ProcessRun RunGameProcess(const std::vector<std::string>& options) {
  std::vector<std::string> args{DRIFT_EXECUTABLE};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    run.failure = "the game could not be started: " + args[0];
    return run;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    run.failure = "the game's exit was lost";
    return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_resident_kb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok)
    run.failure = WIFEXITED(status) ? "the game exited with status " + std::to_string(WEXITSTATUS(status))
                                    : "the game was ended by signal " + std::to_string(WTERMSIG(status));
  return run;
}

}  // namespace drift_bench
