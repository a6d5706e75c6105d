#pragma once
// Counts every heap allocation of the program (C++ new, the C libraries' malloc alike) while
// counting is switched on. It takes the C allocator's place, so include it in the one source
// file of a benchmark program and nowhere else. With DRIFT_ALLOC_TRACE=1 it also keeps the
// call stacks of the first allocations counted, for PrintStacks to show where they come from.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace drift_bench {

class AllocationCounter {
 public:
  static void Start() {
    count_.store(0, std::memory_order_relaxed);
    kept_ = 0;
    counting_.store(true, std::memory_order_relaxed);
  }
  // The allocations since Start.
  static long Stop() {
    counting_.store(false, std::memory_order_relaxed);
    return count_.load(std::memory_order_relaxed);
  }
  // The kept call stacks of the last counting, to stderr.
  static void PrintStacks() {
    for (int i = 0; i < kept_; ++i) {
      backtrace_symbols_fd(stacks_[i], depths_[i], STDERR_FILENO);
      static const char kEnd[] = "--\n";
      [[maybe_unused]] const auto written = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    }
  }

  static void Note() {
    if (!counting_.load(std::memory_order_relaxed)) return;
    count_.fetch_add(1, std::memory_order_relaxed);
    static const bool trace = std::getenv("DRIFT_ALLOC_TRACE") != nullptr;
    if (!trace || walking_ || kept_ >= kKeptStacks) return;
    walking_ = true;  // the stack walk may allocate itself
    depths_[kept_] = backtrace(stacks_[kept_], kStackDepth);
    ++kept_;
    walking_ = false;
  }

 private:
  static constexpr int kKeptStacks = 16;
  static constexpr int kStackDepth = 24;
  static inline std::atomic<long> count_{0};
  static inline std::atomic<bool> counting_{false};
  static inline thread_local bool walking_ = false;
  static inline void* stacks_[kKeptStacks][kStackDepth];
  static inline int depths_[kKeptStacks];
  static inline int kept_ = 0;
};

}  // namespace drift_bench

// glibc's own allocator, which these stand in front of.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);

extern "C" void* malloc(std::size_t size) noexcept {
  drift_bench::AllocationCounter::Note();
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  drift_bench::AllocationCounter::Note();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) noexcept {
  drift_bench::AllocationCounter::Note();
  return __libc_realloc(block, size);
}
extern "C" void* memalign(std::size_t alignment, std::size_t size) noexcept {
  drift_bench::AllocationCounter::Note();
  return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  drift_bench::AllocationCounter::Note();
  return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  drift_bench::AllocationCounter::Note();
  void* block = __libc_memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}
