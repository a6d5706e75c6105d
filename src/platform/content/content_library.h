#pragma once
// The game's content: scene files (assets/scenes/<name>.json) and template files
// (assets/templates/<name>.json), each read and checked whole on first use and cached, plus the
// asset kinds other modules plug in (sprites, clips, materials, fonts...).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/detail/content_error.h"
#include "platform/content/detail/field_checks.h"
#include "platform/resources/resource_folder.h"
#include "platform/scene/template.h"

namespace platform {

class ComponentRegistry;
class ContentValue;
struct ContentFile;

// Turns an asset name from a file into the asset, or returns null and says why in `error`.
template <class T>
using AssetLoader = std::function<std::shared_ptr<T>(const std::string& name, std::string& error)>;

class ContentLibrary {
 public:
  // The registry must outlive the library, and the library every scene built from it.
  ContentLibrary(const std::filesystem::path& assets_root, const ComponentRegistry& registry);
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const ComponentRegistry& registry() const { return registry_; }

  // Fields of type std::shared_ptr<T> name their asset in the file ("sprites/gem") and get it
  // from `load`; `kind` ("sprite") names it in messages.
  template <class T>
  void RegisterAssetKind(std::string kind, AssetLoader<T> load) {
    asset_kinds_[typeid(T)] = {std::move(kind),
                               [load = std::move(load)](const std::string& name, std::string& error) {
                                 return std::shared_ptr<void>(load(name, error));
                               }};
  }

  // The template "track/drift_left_0" (templates/track/drift_left_0.json), with every template it
  // copies or names loaded and checked. Empty, with the message in `error`, when anything is wrong;
  // nothing of a failed load stays cached.
  Template GetTemplate(std::string_view name, std::string& error);
  // The scene "main" (scenes/main.json) as a tree to copy into a scene, checked the same way.
  Template GetScene(std::string_view name, std::string& error);

 private:
  friend class ContentValue;  // reading a file asks for templates and assets
  enum class Folder { kScenes, kTemplates };
  class Entry;
  struct AssetKind {
    std::string name;
    AssetLoader<void> load;
  };
  struct PendingLoad {
    std::shared_ptr<Entry> entry;
    ContentLocation named_at;
  };
  struct LayoutExpectation {
    std::shared_ptr<Entry> entry;
    TemplateLayout layout;
  };

  Template Get(Folder folder, std::string_view name, std::string& error);
  std::shared_ptr<Entry> FindOrAdd(Folder folder, std::string_view name);
  // Reads the entry's file; `named_at` is where another file named it, if one did.
  void Load(Entry& entry, const ContentLocation* named_at);
  void ForgetFailedLoad();
  std::string DisplayName(Folder folder, std::string_view name) const;

  // Used while reading files (see ContentValue).
  std::shared_ptr<const ContentFile> Include(std::string_view name, const ContentValue& at);
  Template Declare(std::string_view name, const ContentValue& at);
  void ExpectLayout(std::string_view name, const TemplateLayout& layout);
  // Throws ContentError, in the template's file, for the first child a layout misses.
  void CheckLayouts() const;
  const AssetKind* FindAssetKind(const std::type_info& type) const;

  const ComponentRegistry& registry_;
  ResourceFolder scenes_;
  ResourceFolder templates_;
  std::string shown_root_;  // the assets folder, as messages name it
  std::map<std::string, std::shared_ptr<Entry>, std::less<>> entries_;
  std::map<std::type_index, AssetKind> asset_kinds_;
  // Within one Get: templates being read (innermost last), templates named by fields and still to
  // read, the layouts asked of them, and every entry added (dropped again if the load fails).
  std::vector<std::string> reading_;
  std::vector<PendingLoad> pending_;
  std::vector<LayoutExpectation> layouts_;
  std::vector<std::string> added_;
};

}  // namespace platform
