/*
 * Splits a written node path into names, and follows such names down a built tree from a given
 * root.
 */
#include "platform/content/detail/node_path.h"

#include "platform/scene/node.h"

namespace platform {

// "a/b" gives the names a and b, "/a/b" the same with absolute set, and "." no names at all.
// "a//b" and "a/" fail on their empty name.
NodePath ParseNodePath(std::string_view text, std::string& problem) {
  NodePath path;
  path.set = true;
  problem.clear();
  if (text == ".") return path;
  if (text.starts_with('/')) {
    path.absolute = true;
    text.remove_prefix(1);
  }
  while (true) {
    const std::size_t slash = text.find('/');
    const std::string_view name = text.substr(0, slash);
    if (name.empty()) {
      problem = "is not a node path: use names joined by single '/', \".\" for the root";
      return {};
    }
    path.names.emplace_back(name);
    if (slash == std::string_view::npos) return path;
    text.remove_prefix(slash + 1);
  }
}

Node* NodeLookup::Find(const NodePath& path) const {
  if (!path.set || !root_) return nullptr;
  Node* node = root_;
  // An absolute path begins with the root's own name, so the walk skips it without comparing.
  for (std::size_t i = path.absolute ? 1 : 0; node && i < path.names.size(); ++i)
    node = node->FindChild(path.names[i]);
  return node;
}

}  // namespace platform
