#include "platform/scene/detail/routine.h"

#include <exception>
#include <new>

#include "platform/scene/scene.h"

namespace platform {
namespace {

// Frames are kept by size, rounded up to whole granules; bigger ones go straight back. A scene
// lives on one thread, so its routines' frames come and go on that thread's own lists (replays
// checked side by side run scenes on threads of their own); the lists go back when it ends.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kKeptSizes = 32;

struct FreeFrame {
  FreeFrame* next;
};

struct FreeFrames {
  FreeFrame* heads[kKeptSizes] = {};
  ~FreeFrames() {
    for (FreeFrame*& head : heads)
      while (FreeFrame* frame = head) {
        head = frame->next;
        ::operator delete(frame);
      }
  }
};
thread_local FreeFrames g_free_frames;

std::size_t SizeClass(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t size_class = SizeClass(size);
  if (size_class >= kKeptSizes) return ::operator new(size);
  if (FreeFrame* frame = g_free_frames.heads[size_class]) {
    g_free_frames.heads[size_class] = frame->next;
    return frame;
  }
  return ::operator new((size_class + 1) * kGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t size_class = SizeClass(size);
  if (size_class >= kKeptSizes) {
    ::operator delete(frame);
    return;
  }
  g_free_frames.heads[size_class] = new (frame) FreeFrame{g_free_frames.heads[size_class]};
}

void Routine::promise_type::unhandled_exception() {
  std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  resume_frame = scene->time().frame + 1;
  resume_time = 0;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
  resume_frame = scene->time().frame + 1;
  resume_time = scene->time().time + static_cast<double>(wait.seconds);
  return {};
}

}  // namespace platform
