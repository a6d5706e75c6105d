#pragma once
// How content files name the game's assets: sprites ("sprites/gem",
// "resources/Textures/Car/0default"), sound clips ("sounds/gem"), animation controllers
// ("label_pop") and materials ("car"). Each is loaded once and shared.
#include <filesystem>

namespace platform {
class ContentLibrary;
}

namespace drift_app {

void RegisterAssetKinds(platform::ContentLibrary& content, const std::filesystem::path& assets_root);

}  // namespace drift_app
