#pragma once
// Loading the scene file assets/scenes/<name>.json into a scene.
#include <string>
#include <string_view>

namespace platform {

class ContentLibrary;
class Scene;

// Adds the file's tree to the scene as a top-level node; creation calls run once it is complete.
// On any fault the scene is left as it was and `error` holds a one-line message naming the file
// and the place in it.
bool LoadSceneFile(Scene& scene, std::string_view name, ContentLibrary& library, std::string& error);

}  // namespace platform
