/*
 * Reads scene and template files once each and hands out Template handles to them. Get loads the
 * file asked for, then works through pending_, the templates that fields named by way of Declare;
 * Include instead loads its template on the spot, as its caller needs the content. Layout
 * expectations are checked last. The lists pending_, layouts_, added_ and reading_ serve a single
 * Get call: they are empty again after it succeeds, and a ContentError drops every entry the call
 * added.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/detail/content_file.h"
#include "platform/content/detail/content_value.h"
#include "platform/content/detail/file_reader.h"
#include "platform/content/detail/json_file.h"
#include "platform/content/detail/node_builder.h"
#include "platform/core/log.h"
#include "platform/resources/resource_name.h"
#include "platform/scene/scene.h"

namespace platform {

namespace fs = std::filesystem;

// One scene or template file: named (by a field) before it is read, then read once.
class ContentLibrary::Entry final : public TemplateSource {
 public:
  // Load moves an entry from kNamed through kReading to kReady. Finding one at kReading is how
  // Include notices a cycle.
  enum class State { kNamed, kReading, kReady };

  Entry(Folder folder, std::string name) : folder(folder), name_(std::move(name)) {}

  Node& Build(Scene& scene) const override {
    if (file) return BuildContent(*file, scene);
    // Only when the library has been destroyed before the scene that still copies from it.
    LogNotice("template \"" + name_ + "\" is no longer loaded; copying an empty node instead");
    return scene.CreateNode(name_);
  }
  const std::string& name() const override { return name_; }

  const Folder folder;
  State state = State::kNamed;
  std::shared_ptr<const ContentFile> file;

 private:
  std::string name_;
};

ContentLibrary::ContentLibrary(const fs::path& assets_root, const ComponentRegistry& registry)
    : registry_(registry),
      scenes_(assets_root / "scenes"),
      templates_(assets_root / "templates"),
      shown_root_(PrintableName(assets_root.string())) {}

ContentLibrary::~ContentLibrary() {
  // Templates that name each other hold each other; let go of every file so none is kept alive.
  for (auto& [key, entry] : entries_) entry->file.reset();
}

Template ContentLibrary::GetTemplate(std::string_view name, std::string& error) {
  return Get(Folder::kTemplates, name, error);
}

Template ContentLibrary::GetScene(std::string_view name, std::string& error) {
  return Get(Folder::kScenes, name, error);
}

// On failure the result is an empty Template and `error` is set; on success `error` is empty.
Template ContentLibrary::Get(Folder folder, std::string_view name, std::string& error) {
  error.clear();
  try {
    const char* kind = folder == Folder::kScenes ? "scene" : "template";
    if (!IsSafeResourceName(name))
      throw ContentError({shown_root_, ""}, std::string(kind) + " name \"" + PrintableName(name) +
                                                "\" is not allowed: use plain names joined by single '/'");
    std::shared_ptr<Entry> entry = FindOrAdd(folder, name);
    if (entry->state == Entry::State::kNamed) Load(*entry, nullptr);
    // Templates named by fields are read once the files naming them are done, so that two
    // templates may name each other.
    while (!pending_.empty()) {
      // Moved out before the load, because reading a file can push more entries onto pending_.
      const PendingLoad next = std::move(pending_.back());
      pending_.pop_back();
      // The same template may have been queued twice, or loaded through Include in the meantime.
      if (next.entry->state == Entry::State::kNamed) Load(*next.entry, &next.named_at);
    }
    // Has to wait until pending_ is empty: it looks inside each template's file, which is null
    // until loaded.
    CheckLayouts();
    layouts_.clear();
    added_.clear();
    return Template(entry);
  } catch (const ContentError& failure) {
    ForgetFailedLoad();
    error = failure.what();
    return {};
  }
}

// New keys are noted in added_ so that a failed call can take them out again. Entries found here
// are not noted, so what earlier calls loaded survives the failure.
std::shared_ptr<ContentLibrary::Entry> ContentLibrary::FindOrAdd(Folder folder, std::string_view name) {
  std::string key = DisplayName(folder, name);
  if (const auto it = entries_.find(key); it != entries_.end()) return it->second;
  auto entry = std::make_shared<Entry>(folder, std::string(name));
  entries_.emplace(key, entry);
  added_.push_back(std::move(key));
  return entry;
}

std::string ContentLibrary::DisplayName(Folder folder, std::string_view name) const {
  return (folder == Folder::kScenes ? scenes_ : templates_).Shown(name, ".json");
}

// `named_at` is the place that named the file, or null when the caller of Get did. A missing file
// is reported at that place if there is one, otherwise under its own name.
void ContentLibrary::Load(Entry& entry, const ContentLocation* named_at) {
  const bool scene = entry.folder == Folder::kScenes;
  const std::string shown = DisplayName(entry.folder, entry.name());
  const auto file = (scene ? scenes_ : templates_).Resolve(entry.name(), ".json");
  if (!file) {
    if (named_at)
      throw ContentError(*named_at,
                         "template \"" + PrintableName(entry.name()) + "\" not found: no file " + shown);
    throw ContentError({shown, ""}, "no such file");
  }
  // Both marks must be set before the content is read, since an Include during the reading relies
  // on them.
  entry.state = Entry::State::kReading;
  reading_.push_back(entry.name());
  const Json json = ReadJsonFile(*file, shown);
  ReadContext context{*this, shown, scene, {}};
  entry.file = ReadContentFile(json, context);
  // Not reached when reading throws; ForgetFailedLoad clears the list then.
  reading_.pop_back();
  entry.state = Entry::State::kReady;
}

void ContentLibrary::ForgetFailedLoad() {
  for (const std::string& key : added_) {
    // Erasing alone would not free templates that hold each other, so the file is let go first.
    entries_.at(key)->file.reset();
    entries_.erase(key);
  }
  added_.clear();
  reading_.clear();
  pending_.clear();
  layouts_.clear();
}

// Never returns a file that is still being read. With s, a and b in reading_, b including a fails
// with the chain "a -> b -> a"; s is left out, being no part of the loop.
std::shared_ptr<const ContentFile> ContentLibrary::Include(std::string_view name, const ContentValue& at) {
  std::shared_ptr<Entry> entry = FindOrAdd(Folder::kTemplates, name);
  if (entry->state == Entry::State::kReading) {
    std::string chain;
    for (auto it = std::find(reading_.begin(), reading_.end(), name); it != reading_.end(); ++it)
      chain += PrintableName(*it) + " -> ";
    at.Fail("template \"" + PrintableName(name) + "\" includes itself: " + chain + PrintableName(name));
  }
  if (entry->state == Entry::State::kNamed) {
    const ContentLocation named_at = at.location();
    Load(*entry, &named_at);
  }
  return entry->file;
}

// Reads nothing: the handle shares an entry whose file is filled in later. A template that names
// itself in a field is at kReading, so it is not queued again and, unlike in Include, is no error.
Template ContentLibrary::Declare(std::string_view name, const ContentValue& at) {
  std::shared_ptr<Entry> entry = FindOrAdd(Folder::kTemplates, name);
  if (entry->state == Entry::State::kNamed) pending_.push_back({entry, at.location()});
  return Template(entry);
}

// Only noted for CheckLayouts, as the template may not have been read yet.
void ContentLibrary::ExpectLayout(std::string_view name, const TemplateLayout& layout) {
  layouts_.push_back({FindOrAdd(Folder::kTemplates, name), layout});
}

void ContentLibrary::CheckLayouts() const {
  for (const LayoutExpectation& expected : layouts_) {
    const std::string shown = DisplayName(Folder::kTemplates, expected.entry->name());
    for (const TemplateChild& child : expected.layout.children) {
      // Walks down from the root by child index. For indices 0, 2 it takes the root's child 0,
      // then that node's child 2, and `at` ends as "/children/0/children/2". If the second step
      // has too few children, the error is placed at "/children/0/children".
      const NodePlan* node = &expected.entry->file->root;
      std::string at;
      for (const std::size_t index : child.indices) {
        const std::vector<NodePlan>& children = node->body().children;
        if (index >= children.size())
          throw ContentError({shown, at + "/children"},
                             "has no child " + std::to_string(index) + ": " + child.role + " is missing");
        node = &children[index];
        at += "/children/" + std::to_string(index);
      }
      const std::vector<ComponentPlan>& components = node->body().components;
      // An empty component name asks only that the child exists.
      const bool holds = child.component.empty() ||
                         std::any_of(components.begin(), components.end(), [&](const ComponentPlan& c) {
                           return c.type->name() == child.component;
                         });
      if (!holds) throw ContentError({shown, at}, child.role + " needs a " + child.component);
    }
  }
}

// Null when the type has no asset kind; otherwise it points into asset_kinds_.
const ContentLibrary::AssetKind* ContentLibrary::FindAssetKind(const std::type_info& type) const {
  const auto it = asset_kinds_.find(type);
  return it == asset_kinds_.end() ? nullptr : &it->second;
}

}  // namespace platform
