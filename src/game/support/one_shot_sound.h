#pragma once
// A sound played once by a node of its own, into the first mixer group matching "Master".
#include <memory>
#include <string>

namespace platform {
class AudioClip;
class Node;
class Scene;
}  // namespace platform

namespace Project::Game {

// A new top-level node named `name` playing `clip` through the scene's sound system (silent
// without one). The caller decides when the node goes.
platform::Node& PlayOneShot(platform::Scene& scene, std::string name,
                            const std::shared_ptr<const platform::AudioClip>& clip);

// The same, for an interface sound: nothing without a clip, and the node goes when the clip ends
// (a higher pitch plays it faster).
void PlayInterfaceSound(platform::Scene& scene, std::string name,
                        const std::shared_ptr<const platform::AudioClip>& clip, float pitch = 1);

}  // namespace Project::Game
