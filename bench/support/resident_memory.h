#pragma once
// This process's resident memory now, from /proc (0 where there is none).
#include <unistd.h>

#include <cstdio>

namespace drift_bench {

inline constexpr double kMegabyte = 1024.0 * 1024.0;

inline double ResidentBytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace drift_bench
