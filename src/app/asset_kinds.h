#pragma once
// How content files name the game's assets: sprites ("sprites/gem",
// "resources/Textures/Car/0default"), sound clips ("sounds/gem"), animation controllers
// ("label_pop") and materials ("car"). Each is loaded once and shared. A session that draws nothing
// (headless, the replay of a run's code) keeps only each picture's size, which is all it uses.
#include <filesystem>

namespace platform {
class ContentLibrary;
}

namespace drift_app {

void RegisterAssetKinds(platform::ContentLibrary& content, const std::filesystem::path& assets_root,
                        bool pictures_drawn = true);

}  // namespace drift_app
