/*
 * Keeps the output lines that begin with an opening brace and parses each as JSON; a malformed one
 * throws.
 */
#include "support/app/run_summaries.h"

#include <sstream>

namespace test_support {

std::vector<nlohmann::json> RunSummaries(const std::string& out) {
  std::vector<nlohmann::json> runs;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') runs.push_back(nlohmann::json::parse(line));
  return runs;
}

}  // namespace test_support
