#pragma once
// The key a code is stored under: its SHA-256 in hex, short and the same length however long the
// code is, so both databases can keep it unique.
#include <string>
#include <string_view>

namespace drift_server {

std::string CodeKey(std::string_view code);

}  // namespace drift_server
