#pragma once
// The scene list as the game sees it.

namespace platform {

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Loads the scene at index of the list; takes effect at the end of the frame.
  virtual void RequestScene(int index) = 0;
  virtual int active_scene_index() const = 0;
};

}  // namespace platform
