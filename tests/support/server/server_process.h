#pragma once
// A score server running as a program of its own, as it runs for players: started with a command
// line, ready once it prints the port it listens on, ended by a signal.
#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class ServerProcess {
 public:
  // Starts `program` with `args` (`--port 0` is added) and waits up to a minute for it to listen;
  // listening() says whether it did, output() what it printed.
  ServerProcess(const std::string& program, std::vector<std::string> args);
  ~ServerProcess();  // kills it if it still runs
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool listening() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }
  // Sends the signal and waits for the program to end: its exit code, or -signal.
  int Signal(int signal);
  // Waits for the program to end by itself.
  int Wait();
  std::string output() const;

 private:
  void ReadOutput(int fd);

  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

}  // namespace test_support
