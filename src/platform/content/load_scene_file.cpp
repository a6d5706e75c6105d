/*
 * Instantiates the tree only after the library has delivered it, so a failed load returns before
 * touching the scene.
 */
#include "platform/content/load_scene_file.h"

#include "platform/content/content_library.h"
#include "platform/scene/scene.h"

namespace platform {

bool LoadSceneFile(Scene& scene, std::string_view name, ContentLibrary& library, std::string& error) {
  const Template tree = library.GetScene(name, error);
  if (!tree) return false;
  tree.Instantiate(scene);
  return true;
}

}  // namespace platform
