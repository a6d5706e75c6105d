/*
 * Runs a PostgreSQL cluster through its command-line tools and creates databases on it through
 * libpq. Shared makes the one instance and has Start prepare the folder, run initdb and start the
 * server; NewDatabase needs that server running. The destructor stops the server before the folder
 * member is destroyed, so the files are removed only afterwards.
 */
#include "support/server/scratch_postgres.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test_support {
namespace {

constexpr const char* kBin = "/usr/lib/postgresql/15/bin";
constexpr const char* kUnprivilegedUser = "nobody";
constexpr int kStartTries = 5;

// Binding to port 0 lets the kernel pick a free port, which getsockname reads back. The port is
// released on return and another process may take it, hence the several tries in Start.
int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// Runs a PostgreSQL tool as the user the cluster belongs to. The arguments are the tests' own
// paths and numbers only.
int RunTool(const std::string& command) {
  const std::string as_user = ::geteuid() == 0 ? std::string("runuser -u ") + kUnprivilegedUser + " -- " : "";
  return std::system((as_user + kBin + "/" + command + " >/dev/null 2>&1").c_str());
}

void Execute(const std::string& url, const std::string& sql) {
  PGconn* connection = PQconnectdb(url.c_str());
  PGresult* result = PQexec(connection, sql.c_str());
  const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
  // Copied now, because PQfinish frees the connection and its message with it.
  const std::string message = PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  if (!done) throw std::runtime_error("scratch PostgreSQL: " + sql + ": " + message);
}

}  // namespace

ScratchPostgres* ScratchPostgres::Shared(std::string& why) {
  static std::unique_ptr<ScratchPostgres> shared;
  static std::string shared_why;
  static bool tried = false;
  if (!tried) {
    // Set before starting, so a failure is remembered too: later calls return nullptr with the
    // same reason and do not try again.
    tried = true;
    shared.reset(new ScratchPostgres());
    if (!shared->Start(shared_why)) shared.reset();
  }
  why = shared_why;
  return shared.get();
}

bool ScratchPostgres::Start(std::string& why) {
  if (!std::filesystem::exists(std::string(kBin) + "/initdb")) {
    why = std::string("PostgreSQL 15 is not installed (no ") + kBin +
          "/initdb; ./setup.sh installs postgresql-15)";
    return false;
  }
  const std::string dir = folder_.path().string();
  // mkdtemp makes a folder only its owner can enter, so as root it must change hands before initdb
  // runs as the other user.
  if (::geteuid() == 0 && std::system(("chown " + std::string(kUnprivilegedUser) + " " + dir).c_str()) != 0) {
    why = "cannot give the scratch folder to the user " + std::string(kUnprivilegedUser);
    return false;
  }
  // Trust authentication is what lets the URLs from NewDatabase go without a password.
  if (RunTool("initdb -D " + dir + "/data -U drift --auth=trust -E UTF8 --no-sync") != 0) {
    why = "initdb failed in " + dir;
    return false;
  }
  for (int attempt = 0; attempt < kStartTries && !running_; ++attempt) {
    port_ = FreePort();
    // -w waits until the server accepts connections, for up to 60 seconds, and -k puts its Unix
    // socket in the scratch folder. Each try takes a new port.
    running_ = RunTool("pg_ctl -D " + dir + "/data -w -t 60 -l " + dir + "/log -o \"-p " +
                       std::to_string(port_) + " -k " + dir + " -c listen_addresses=127.0.0.1\" start") == 0;
  }
  if (!running_) why = "PostgreSQL did not start (its log: " + dir + "/log)";
  return running_;
}

ScratchPostgres::~ScratchPostgres() {
  // Immediate mode skips the orderly shutdown, as the data is about to be deleted; -w waits for
  // the server to be gone first.
  if (running_) RunTool("pg_ctl -D " + folder_.path().string() + "/data -m immediate -w stop");
}

std::string ScratchPostgres::NewDatabase() {
  const std::string base = "postgresql://drift@127.0.0.1:" + std::to_string(port_) + "/";
  // Counts up from scores1, so names do not repeat within the cluster.
  const std::string name = "scores" + std::to_string(++databases_);
  Execute(base + "postgres", "CREATE DATABASE " + name);
  return base + name;
}

}  // namespace test_support
