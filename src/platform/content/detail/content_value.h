#pragma once
// A value inside a content file being read: the JSON, where it sits (file and JSON path), and the
// lookups reading it may need (templates, assets, node references checked once the file is read).
// Every Read/Expect call either succeeds or throws ContentError naming the value.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/content/detail/content_error.h"
#include "platform/content/detail/field_checks.h"
#include "platform/content/detail/node_path.h"
#include "platform/scene/template.h"

namespace platform {

class ComponentRegistry;
class ComponentTypeInfo;
class ContentLibrary;
struct ContentFile;

using Json = nlohmann::json;

// The component a reference asks for on the node it names.
struct WantedComponent {
  const std::type_info* type;
  bool (*accepts)(const ComponentTypeInfo&);
};

// A node reference, checked against the file's tree once the whole file has been read.
struct NodeExpectation {
  NodePath path;
  std::string text;  // as written in the file
  ContentLocation where;
  const WantedComponent* component;  // null when any node will do
};

// What reading one file gathers.
struct ReadContext {
  ContentLibrary& library;
  std::string file;  // as shown in messages
  bool scene_file;   // absolute node paths are allowed only there
  std::vector<NodeExpectation> expectations;
};

class ContentValue {
 public:
  ContentValue(ReadContext& context, const Json& json, std::string path)
      : context_(&context), json_(&json), path_(std::move(path)) {}

  const Json& json() const { return *json_; }
  ReadContext& context() const { return *context_; }
  ContentLocation location() const { return {context_->file, path_}; }
  [[noreturn]] void Fail(std::string_view what) const;

  bool is_null() const;
  // The members of an object in key order; `what` names the expected thing ("a node").
  std::vector<std::pair<std::string, ContentValue>> Members(std::string_view what) const;
  // For an object: the member, if present.
  bool Has(std::string_view key) const;
  ContentValue Member(std::string_view key) const;
  // For a list: its length (failing for anything else) and its items.
  std::size_t ListSize() const;
  ContentValue Element(std::size_t index) const;

  // A node path or null; the node (and the wanted component on it) must exist in the file.
  NodePath ReadNodeReference(const WantedComponent* component) const;
  // A template name or null; the template is loaded before the file's load finishes.
  Template ReadTemplate() const;
  // The template this value names, or each one of a list of names, must have `layout` once read.
  void ExpectLayout(const TemplateLayout& layout) const;
  // A template name whose tree is copied in place (loaded now).
  std::shared_ptr<const ContentFile> ReadTemplateCopy() const;
  // An asset name or null, loaded through the kind registered for the type.
  std::shared_ptr<void> ReadAsset(const std::type_info& type) const;

 private:
  // The name of a template or asset; it must stay inside the assets folder.
  std::string ReadName(std::string_view kind) const;

  ReadContext* context_;
  const Json* json_;
  std::string path_;
};

}  // namespace platform
