#include "app/asset_kinds.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/animation_assets.h"
#include "platform/content/content_library.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/resources/resource_name.h"

namespace drift_app {
namespace {

namespace fs = std::filesystem;
using platform::PrintableName;

// A sprite may sit beside a settings file "<name>.json" with "pixels_per_unit" and "pivot".
std::shared_ptr<platform::Sprite> LoadSprite(const fs::path& root, const std::string& name, std::string& error) {
  if (!platform::IsSafeResourceName(name)) {
    error = "'" + PrintableName(name) + "' is not a good sprite name";
    return nullptr;
  }
  const fs::path png = root / (name + ".png");
  if (!fs::is_regular_file(png)) {
    error = "there is no sprite " + PrintableName(name) + " (" + png.string() + ")";
    return nullptr;
  }
  float ppu = 100;
  platform::Vec2 pivot{0.5f, 0.5f};
  const fs::path settings = root / (name + ".json");
  if (fs::is_regular_file(settings)) {
    const auto json = nlohmann::json::parse(std::ifstream(settings), nullptr, false);
    if (!json.is_object()) {
      error = settings.string() + ": not a JSON object of sprite settings";
      return nullptr;
    }
    ppu = json.value("pixels_per_unit", ppu);
    if (auto p = json.find("pivot"); p != json.end() && p->is_array() && p->size() == 2)
      pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
  }
  auto sprite = platform::Sprite::Load(png.string(), fs::path(name).filename().string(), ppu, pivot);
  if (!sprite) error = "could not read the sprite " + png.string();
  return sprite;
}

template <class T, class Load>
platform::AssetLoader<T> Cached(Load load) {
  auto cache = std::make_shared<std::map<std::string, std::shared_ptr<T>>>();
  return [cache, load](const std::string& name, std::string& error) -> std::shared_ptr<T> {
    if (auto it = cache->find(name); it != cache->end()) return it->second;
    std::shared_ptr<T> asset = load(name, error);
    if (asset) (*cache)[name] = asset;
    return asset;
  };
}

}  // namespace

void RegisterAssetKinds(platform::ContentLibrary& content, const fs::path& root) {
  content.RegisterAssetKind<platform::Sprite>(
      "sprite", Cached<platform::Sprite>([root](const std::string& name, std::string& error) {
        return LoadSprite(root, name, error);
      }));
  content.RegisterAssetKind<platform::AudioClip>(
      "sound", Cached<platform::AudioClip>([root](const std::string& name, std::string& error) {
        if (!platform::IsSafeResourceName(name)) {
          error = "'" + PrintableName(name) + "' is not a good sound name";
          return std::shared_ptr<platform::AudioClip>();
        }
        auto clip = platform::AudioClip::Load((root / (name + ".wav")).string());
        if (!clip) error = "could not read the sound " + PrintableName(name);
        return std::const_pointer_cast<platform::AudioClip>(clip);
      }));
  content.RegisterAssetKind<platform::AnimatorController>(
      "animation", Cached<platform::AnimatorController>([root](const std::string& name, std::string& error) {
        return std::const_pointer_cast<platform::AnimatorController>(
            platform::LoadAnimatorController(root, name, error));
      }));
  // Materials are shared by name: every renderer naming "track" fades together.
  content.RegisterAssetKind<platform::Material>(
      "material", Cached<platform::Material>([](const std::string& name, std::string&) {
        return std::make_shared<platform::Material>(name);
      }));
}

}  // namespace drift_app
