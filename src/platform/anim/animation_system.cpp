/*
 * Keeps the list of enabled animators and evaluates them in the order they registered, allowing
 * the list to change during the pass.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"

namespace platform {

void AnimationSystem::Register(Animator& animator) {
  animators_.push_back(&animator);
}

// Erasing here would shift later slots under AfterUpdate's index and make it skip an animator.
void AnimationSystem::Unregister(Animator& animator) {
  std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
}

void AnimationSystem::AfterUpdate(Scene&, float dt) {
  // Animators switched on during the pass join it.
  for (std::size_t i = 0; i < animators_.size(); ++i)
    if (Animator* animator = animators_[i]) animator->Evaluate(dt);
  std::erase(animators_, nullptr);
}

}  // namespace platform
