#pragma once
// Reaching a component down a fixed child layout, as the interface boxes and track pieces
// are laid out: ChildComponent<UiText>(box, {1, 2, 0}) is the label on child 0 of child 2
// of child 1.
#include <initializer_list>

#include "platform/scene/node.h"

namespace Project::Game {

// The node reached from `root` through the child indices; null when a step is missing.
inline platform::Node* ChildAt(platform::Node* root, std::initializer_list<int> path) {
  for (const int index : path) {
    if (!root) return nullptr;
    root = root->child(index);
  }
  return root;
}

template <class T>
T* ChildComponent(platform::Node* root, std::initializer_list<int> path) {
  platform::Node* node = ChildAt(root, path);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace Project::Game
