#pragma once
// How the service's benchmarks print a spread of times.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// "p50 X, p95 Y, p99 Z, max W UNIT" of the values (sorted in place).
inline std::string Percentiles(std::vector<double>& values, const char* unit) {
  if (values.empty()) return "no values";
  std::sort(values.begin(), values.end());
  const auto at = [&](double share) { return values[static_cast<std::size_t>(share * (values.size() - 1))]; };
  char text[160];
  std::snprintf(text, sizeof text, "p50 %.2f, p95 %.2f, p99 %.2f, max %.2f %s", at(0.50), at(0.95), at(0.99),
                values.back(), unit);
  return text;
}

}  // namespace test_support
