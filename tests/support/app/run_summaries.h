#pragma once
// The one JSON line per finished run that `--summary` prints, picked out of a program's output.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test_support {

std::vector<nlohmann::json> RunSummaries(const std::string& out);

}  // namespace test_support
