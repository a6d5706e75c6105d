#include "platform/loop/latency_hint.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace platform {

#if defined(__linux__)
namespace {

// The kernel's sched_attr, which the C library does not declare.
struct SchedulingRequest {
  std::uint32_t size;
  std::uint32_t policy;
  std::uint64_t flags;
  std::int32_t nice;
  std::uint32_t priority;
  std::uint64_t runtime;  // for the usual policy: the slice asked for, in nanoseconds
  std::uint64_t deadline;
  std::uint64_t period;
  std::uint32_t util_min;
  std::uint32_t util_max;
};

// The shortest slice the kernel grants.
constexpr std::uint64_t kShortestSliceNs = 100'000;

}  // namespace

void AskForShortSlices() {
  SchedulingRequest request{};
  request.size = sizeof request;
  request.policy = SCHED_OTHER;
  request.nice = nice(0);  // keeps the niceness the program was started with
  request.runtime = kShortestSliceNs;
  syscall(SYS_sched_setattr, 0, &request, 0);
}
#else
void AskForShortSlices() {}
#endif

}  // namespace platform
