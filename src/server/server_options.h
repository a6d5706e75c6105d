#pragma once
// drift-server's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "server/api/score_api.h"
#include "server/http/http_limits.h"

namespace drift_server {

struct ServerOptions {
  std::string db;  // a SQLite file, or a postgresql:// URL
  std::string listen = "127.0.0.1";
  std::uint16_t port = 8081;
  std::size_t workers = 0;  // replay threads; 0: one per core
  HttpLimits limits;
  ApiSettings api;
  bool help = false;
};

struct ServerOptionsResult {
  ServerOptions options;
  std::string error;  // one line; "" when the command line is good
};

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args);
std::string ServerHelpText();

}  // namespace drift_server
