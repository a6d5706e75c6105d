#pragma once
// Animation controllers as content: assets/anim/<name>.json holds a controller's states, their
// clips and the transitions between them.
//
//   {"default": "idle",
//    "states": [{"name": "idle"},
//               {"name": "pop", "exit": "idle",
//                "clip": {"duration": 0.3, "loop": false,
//                         "tracks": [{"target": "", "property": "scale", "curve": [[0, 1], [0.3, 1]]}]}}],
//    "transitions": [{"trigger": "is_trigger", "to": "pop"},
//                    {"bool": "is_select", "value": true, "to": "pop", "from": "idle"}]}
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AnimatorController;

// Null with a message naming the file and the place inside it when the file is not a good controller.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& assets_root,
                                                                 const std::string& name, std::string& error);

}  // namespace platform
