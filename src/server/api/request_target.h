#pragma once
// A request's target split into its path and its query's name=value pairs. The service's own
// values are digits, letters, '-' and '_', so nothing is percent-decoded: a pair holding anything
// else is refused whole.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace drift_server {

struct RequestTarget {
  std::string path;
  std::map<std::string, std::string, std::less<>> query;
  std::string error;  // "" when the target could be read
};

RequestTarget ReadTarget(std::string_view target);

// A whole decimal number from `low` to `high`, else nullopt.
std::optional<std::uint64_t> DecimalIn(std::string_view text, std::uint64_t low, std::uint64_t high);

}  // namespace drift_server
