#include "platform/scene/routine.h"

#include <exception>

#include "platform/scene/scene.h"

namespace platform {

void Routine::promise_type::unhandled_exception() { std::terminate(); }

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
