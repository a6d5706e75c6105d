/*
 * Walks a parsed JSON document and carries each value's JSON pointer along, so a failed check
 * names the exact spot. Child values share the parent's context and borrow its JSON, so both must
 * outlive them. Template and asset names pass one name check before loading starts, while node
 * references are only parsed and queued in the context, to be checked against the finished tree.
 */
#include "platform/content/detail/content_value.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_library.h"
#include "platform/content/detail/type_name.h"
#include "platform/resources/resource_name.h"

namespace platform {
namespace {

// A JSON pointer's reference token: '~' and '/' are escaped.
std::string PointerToken(std::string_view key) {
  // Each source character is escaped once, so "a/b~c" gives "a~1b~0c" and the '~' of an added
  // escape is not escaped again.
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else
      token += c;
  }
  return token;
}

}  // namespace

void ContentValue::Fail(std::string_view what) const {
  throw ContentError(location(), what);
}

bool ContentValue::is_null() const {
  return json_->is_null();
}

std::vector<std::pair<std::string, ContentValue>> ContentValue::Members(std::string_view what) const {
  if (!json_->is_object()) Fail("must be an object (" + std::string(what) + ")");
  std::vector<std::pair<std::string, ContentValue>> members;
  for (const auto& [key, value] : json_->items())
    members.emplace_back(key, ContentValue(*context_, value, path_ + "/" + PointerToken(key)));
  return members;
}

bool ContentValue::Has(std::string_view key) const {
  return json_->is_object() && json_->contains(key);
}

ContentValue ContentValue::Member(std::string_view key) const {
  // The key must be present: at() throws the JSON library's own exception, not a ContentError, so
  // ask Has first.
  return ContentValue(*context_, json_->at(std::string(key)), path_ + "/" + PointerToken(key));
}

std::size_t ContentValue::ListSize() const {
  if (!json_->is_array()) Fail("must be a list");
  return json_->size();
}

ContentValue ContentValue::Element(std::size_t index) const {
  // The index must be below ListSize(), because operator[] on a const array does no bounds check.
  return ContentValue(*context_, (*json_)[index], path_ + "/" + std::to_string(index));
}

std::string ContentValue::ReadName(std::string_view kind) const {
  if (!json_->is_string()) Fail(std::string(kind) + " name must be a string or null");
  const std::string& name = json_->get_ref<const std::string&>();
  if (!IsSafeResourceName(name))
    Fail(std::string(kind) + " name \"" + PrintableName(name) +
         "\" is not allowed: use plain names joined by single '/', inside the assets folder");
  return name;
}

NodePath ContentValue::ReadNodeReference(const WantedComponent* component) const {
  if (is_null()) return {};
  if (!json_->is_string()) Fail("must be a node path (a string) or null");
  const std::string& text = json_->get_ref<const std::string&>();
  std::string problem;
  NodePath path = ParseNodePath(text, problem);
  if (!problem.empty()) Fail("\"" + PrintableName(text) + "\" " + problem);
  if (path.absolute && !context_->scene_file)
    Fail("absolute node path \"" + PrintableName(text) +
         "\" is only allowed in scene files; a template names its own nodes from its root");
  // The text and location are copied because the check runs after this value is gone; `component`
  // is kept as a pointer and must live until then.
  context_->expectations.push_back({path, text, location(), component});
  return path;
}

Template ContentValue::ReadTemplate() const {
  if (is_null()) return {};
  return context_->library.Declare(ReadName("template"), *this);
}

void ContentValue::ExpectLayout(const TemplateLayout& layout) const {
  // Null asks for nothing, and a list passes the layout on to each of its items.
  if (json_->is_string()) context_->library.ExpectLayout(json_->get_ref<const std::string&>(), layout);
  if (json_->is_array())
    for (std::size_t i = 0; i < json_->size(); ++i) Element(i).ExpectLayout(layout);
}

std::shared_ptr<const ContentFile> ContentValue::ReadTemplateCopy() const {
  // Unlike ReadTemplate this has no null case, so null fails in ReadName as not being a string.
  return context_->library.Include(ReadName("template"), *this);
}

std::shared_ptr<void> ContentValue::ReadAsset(const std::type_info& type) const {
  const ContentLibrary::AssetKind* kind = context_->library.FindAssetKind(type);
  // Tested before null, so a field of an unregistered type fails even when the file leaves it
  // null.
  if (!kind) Fail("no asset kind is registered for " + ReadableTypeName(type));
  if (is_null()) return nullptr;
  const std::string name = ReadName(kind->name);
  std::string error;
  std::shared_ptr<void> asset = kind->load(name, error);
  if (!asset) Fail(kind->name + " \"" + PrintableName(name) + "\": " + (error.empty() ? "not found" : error));
  return asset;
}

}  // namespace platform
