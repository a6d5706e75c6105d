#pragma once
// Builds the node tree of a read content file into a scene.
#include "platform/content/detail/content_file.h"

namespace platform {

class Node;
class Scene;

// Creates the tree as a top-level node, adds the components, then sets every field (node
// references find their nodes in the finished tree). Creation calls are left to the batch the
// caller has open (Template::Instantiate opens one).
Node& BuildContent(const ContentFile& file, Scene& scene);

}  // namespace platform
