/*
 * Gives a content library one loader for each of four asset kinds, so that a name in a content
 * file becomes a shared object. A request first goes to that kind's own cache, and only a miss
 * reaches the loading code. Sprites and sounds have their name checked, then their file resolved
 * under the assets root; a failure there comes back as null with a message in the error string.
 * Sprites also read optional settings before the picture itself, while materials are made from the
 * name alone.
 */
#include "app/asset_kinds.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/animation_assets.h"
#include "platform/content/content_library.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/resources/resource_folder.h"
#include "platform/resources/resource_name.h"

namespace drift_app {
namespace {

namespace fs = std::filesystem;
using platform::PrintableName;

// An asset's file as the resource folder's checks allow it: inside the assets folder, and not
// through a link that leaves it.
std::optional<fs::path> AssetFile(const fs::path& root, const std::string& name, const char* extension) {
  return platform::ResourceFolder(root).Resolve(name, extension);
}

constexpr double kLargestSetting = 100000;  // beyond any sprite's scale or pivot, and within float

// The lower bound is excluded and the upper one included: with `above` 0, 0 fails and 100000
// passes. The type is tested first because get<double>() throws on a JSON string or array.
bool IsSetting(const nlohmann::json& value, double above) {
  return value.is_number() && value.get<double>() > above && value.get<double>() <= kLargestSetting;
}

// Reads "pixels_per_unit" (above 0) and "pivot" ([x, y]) where the settings file gives them.
bool ReadSpriteSettings(const fs::path& settings, float& ppu, platform::Vec2& pivot, std::string& error) {
  // With exceptions turned off, a file that is unreadable or not JSON parses to a discarded value,
  // which is_object() below refuses like any other non-object.
  const auto json = nlohmann::json::parse(std::ifstream(settings), nullptr, false);
  const auto fail = [&](const char* what) {
    error = settings.string() + ": " + what;
    return false;
  };
  if (!json.is_object()) return fail("not a JSON object of sprite settings");
  // A key that is absent leaves the caller's value alone, so ppu and pivot must hold their
  // defaults before the call.
  if (const auto p = json.find("pixels_per_unit"); p != json.end()) {
    if (!IsSetting(*p, 0)) return fail("pixels_per_unit must be a number greater than 0");
    ppu = p->get<float>();
  }
  if (const auto p = json.find("pivot"); p != json.end()) {
    // The array and its size are tested before the elements are indexed. Negative pivots are
    // allowed, down to but not including -100000.
    if (!p->is_array() || p->size() != 2 || !IsSetting((*p)[0], -kLargestSetting) ||
        !IsSetting((*p)[1], -kLargestSetting))
      return fail("pivot must be [x, y]");
    pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
  }
  return true;
}

// A sprite may sit beside a settings file "<name>.json" with "pixels_per_unit" and "pivot".
std::shared_ptr<platform::Sprite> LoadSprite(const fs::path& root, const std::string& name, bool drawn,
                                             std::string& error) {
  // The name is checked before it is used for any path, and messages show it through PrintableName
  // because it comes from content.
  if (!platform::IsSafeResourceName(name)) {
    error = "'" + PrintableName(name) + "' is not a good sprite name";
    return nullptr;
  }
  const auto png = AssetFile(root, name, ".png");
  if (!png) {
    error = "there is no sprite " + PrintableName(name) + " (" + (root / (name + ".png")).string() + ")";
    return nullptr;
  }
  float ppu = 100;
  platform::Vec2 pivot{0.5f, 0.5f};
  const auto settings = AssetFile(root, name, ".json");
  // No settings file is fine and keeps the defaults above, but a bad one refuses the whole sprite,
  // with the error ReadSpriteSettings wrote.
  if (settings && !ReadSpriteSettings(*settings, ppu, pivot, error)) return nullptr;
  const auto load = drawn ? &platform::Sprite::Load : &platform::Sprite::LoadSize;
  // The sprite is named by the last part of its path: "sprites/gem" gives "gem".
  auto sprite = load(png->string(), fs::path(name).filename().string(), ppu, pivot);
  if (!sprite) error = "could not read the sprite " + png->string();
  return sprite;
}

// Wraps a loader so that a name loaded once gives the same object again. The map sits behind a
// shared_ptr, so copies of the returned lambda share one cache. Failures are not stored: the next
// request tries again and reports its error again. The cache holds its own reference, so an asset
// lives at least as long as the loader does.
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

// Loads nothing itself; the lambdas do so when called. They copy `root`, so the caller's path need
// not outlive this call. `pictures_drawn` matters to sprites only.
void RegisterAssetKinds(platform::ContentLibrary& content, const fs::path& root, bool pictures_drawn) {
  content.RegisterAssetKind<platform::Sprite>(
      "sprite", Cached<platform::Sprite>([root, pictures_drawn](const std::string& name, std::string& error) {
        return LoadSprite(root, name, pictures_drawn, error);
      }));
  content.RegisterAssetKind<platform::AudioClip>(
      "sound", Cached<platform::AudioClip>([root](const std::string& name, std::string& error) {
        if (!platform::IsSafeResourceName(name)) {
          error = "'" + PrintableName(name) + "' is not a good sound name";
          return std::shared_ptr<platform::AudioClip>();
        }
        const auto wav = AssetFile(root, name, ".ogg");
        // A name with no file and a file that does not load both leave a null clip, and so share
        // one message.
        auto clip = wav ? platform::AudioClip::Load(wav->string()) : nullptr;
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
        // Needs no file and sets no error, so an unknown name simply makes a new material that
        // later users of the name share.
        return std::make_shared<platform::Material>(name);
      }));
}

}  // namespace drift_app
