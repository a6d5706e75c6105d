#pragma once
// Resumable routines: C++20 coroutines hosted by a behaviour. The first step runs inside
// the call that starts the routine; `co_await NextFrame{}` resumes in the next frame's
// routine phase and `co_await WaitSeconds{s}` once s seconds of frame time have passed.
#include <coroutine>
#include <cstddef>
#include <utility>

namespace platform {

class Scene;

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};

class Routine {
 public:
  struct promise_type {
    Scene* scene = nullptr;
    long resume_frame = 0;   // resume in this frame or later
    double resume_time = 0;  // and once the frame time has reached this

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Routines start in the middle of play (a marker passed, a panel shown) and the frame
    // loop must not allocate, so their frames are kept for reuse once they end.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds wait);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

}  // namespace platform
