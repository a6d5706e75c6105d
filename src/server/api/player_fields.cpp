#include "server/api/player_fields.h"

#include "platform/text/display_name.h"

namespace drift_server {
namespace {

constexpr std::size_t kInstallHexDigits = 32;

}  // namespace

std::string NameProblem(std::string_view name) {
  const std::string problem = platform::DisplayNameProblem(name);
  return problem.empty() ? problem : "name: " + problem;
}

std::string InstallProblem(std::string_view install) {
  if (install.size() != kInstallHexDigits) return "install: 32 hex digits expected";
  for (const char digit : install) {
    if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) {
      return "install: only lowercase hex digits (0-9, a-f)";
    }
  }
  return "";
}

}  // namespace drift_server
