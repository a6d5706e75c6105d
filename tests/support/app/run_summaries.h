#pragma once
// The one JSON line per finished run that `--summary` prints, picked out of a program's output.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app_test {

std::vector<nlohmann::json> RunSummaries(const std::string& out);

}  // namespace app_test
