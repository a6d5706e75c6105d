#pragma once
// References to nodes as content files write them: "Car/Shadow" from the file's root node, "." for
// the root itself, or "/Scene/Car/Shadow" from the top of a scene file (whose root is "Scene").
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

struct NodePath {
  bool set = false;       // false for a null reference
  bool absolute = false;  // names[0] is then the scene root's own name
  std::vector<std::string> names;
};

// The path, or an empty string in `problem` saying what is wrong with the text.
NodePath ParseNodePath(std::string_view text, std::string& problem);

// Finds the nodes of a built tree. A default lookup (no tree) finds nothing.
class NodeLookup {
 public:
  NodeLookup() = default;
  explicit NodeLookup(Node* root) : root_(root) {}
  // The node at the path, or null for a null reference.
  Node* Find(const NodePath& path) const;

 private:
  Node* root_ = nullptr;
};

}  // namespace platform
