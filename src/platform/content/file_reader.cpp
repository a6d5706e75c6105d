/*
 * Turns a parsed JSON document into a tree of node plans and stops at the first fault it meets.
 * ReadContentFile starts ReadNode at the root; that recurses through the children and passes
 * components to ReadComponent and template copies to ReadTemplateCopy. No scene node is created
 * here, only plans to build from. The expectations in the shared ReadContext are checked once the
 * whole tree is read, because a path may name a node that comes later in the file.
 */
#include "platform/content/detail/file_reader.h"

#include <nlohmann/json.hpp>
#include <span>

#include "platform/content/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/detail/type_name.h"
#include "platform/resources/resource_name.h"

namespace platform {
namespace {

// Deeper trees are taken for damaged files rather than built.
constexpr int kMaxDepth = 64;

std::string Quoted(std::string_view text) {
  return "\"" + PrintableName(text) + "\"";
}

std::string ReadNodeName(const ContentValue& value) {
  std::string name = FieldCodec<std::string>::Parse(value);
  // ParseNodePath splits at '/' and refuses empty names, so no path could reach a node named that
  // way.
  if (name.empty() || name.find('/') != std::string::npos)
    value.Fail("a node name must be non-empty and without '/'");
  return name;
}

// Reads the key if it is one of a node's own; false for any other key.
bool ReadHeaderKey(const std::string& key, const ContentValue& value, NodeHeader& header) {
  if (key == "name")
    header.name = ReadNodeName(value);
  else if (key == "tag")
    header.tag = FieldCodec<std::string>::Parse(value);
  else if (key == "active")
    header.active = FieldCodec<bool>::Parse(value);
  else if (key == "position")
    header.position = FieldCodec<Vec3>::Parse(value);
  else if (key == "rotation")
    header.rotation = FieldCodec<float>::Parse(value);
  else if (key == "scale") {
    header.scale = FieldCodec<Vec3>::Parse(value);
    // The test counts the raw JSON elements: [2, 3] gets z = 1, while [2, 3, 0] keeps the z it was
    // given.
    if (value.json().size() == 2) header.scale.z = 1;  // a flat scale leaves depth alone
  } else
    return false;
  return true;
}

// Finds the type before looking at the other keys, because the type decides which keys are
// allowed. Each fill is a step that BuildContent later runs on the real component.
ComponentPlan ReadComponent(const ContentValue& value) {
  const auto members = value.Members("a component");
  if (!value.Has("type")) value.Fail("a component needs a \"type\"");
  const ContentValue type_value = value.Member("type");
  const std::string type_name = FieldCodec<std::string>::Parse(type_value);
  ComponentPlan plan;
  plan.type = value.context().library.registry().Find(type_name);
  // Reported at the "type" member rather than at the whole component. It must come before the
  // loops below, which dereference plan.type.
  if (!plan.type) type_value.Fail("unknown component type " + Quoted(type_name));
  // This pass catches misspelt keys; the next one asks only for known fields and would pass over
  // them in silence.
  for (const auto& [key, member] : members) {
    if (key == "enabled")
      plan.enabled = FieldCodec<bool>::Parse(member);
    else if (key != "type" && !plan.type->FindField(key))
      member.Fail("unknown field " + Quoted(key) + " for " + type_name +
                  " (its fields: " + plan.type->FieldNames() + ")");
  }
  // Walks the type's fields, not the file's keys, so fills keep the type's order however the file
  // is written, and an absent required field is noticed.
  for (const FieldInfo& field : plan.type->fields()) {
    if (value.Has(field.name))
      plan.fills.push_back(field.read(value.Member(field.name)));
    else if (field.required)
      value.Fail("missing required field " + Quoted(field.name) + " for " + type_name);
  }
  // Runs last because the rules look at the complete set of fills; an empty string means they
  // hold.
  if (std::string problem = plan.type->CheckRules(plan.fills); !problem.empty()) value.Fail(problem);
  return plan;
}

// {"template": "track/start", "name"?, "tag"?, "active"?, "position"?, "rotation"?, "scale"?}
NodePlan ReadTemplateCopy(const ContentValue& value) {
  NodePlan plan;
  plan.copy_of = value.Member("template").ReadTemplateCopy();
  // Starting from the template root's header lets the loop override just the keys given: a copy
  // with only "name" keeps the template's position, tag and the rest.
  plan.header = plan.copy_of->root.header;
  for (const auto& [key, member] : value.Members("a node"))
    if (key != "template" && !ReadHeaderKey(key, member, plan.header))
      member.Fail("unknown key " + Quoted(key) +
                  " (a template copy takes template, name, tag, active, position, rotation, scale)");
  return plan;
}

NodePlan ReadNode(const ContentValue& value, int depth) {
  // The root has depth 1, so 64 levels pass and a node at depth 65 is refused before its own
  // children are read.
  if (depth > kMaxDepth) value.Fail("nodes are nested more than " + std::to_string(kMaxDepth) + " deep");
  const auto members = value.Members("a node");
  // Must precede the name check, since a copy may take its name from the template.
  if (value.Has("template")) return ReadTemplateCopy(value);
  if (!value.Has("name")) value.Fail("a node needs a \"name\"");
  NodePlan plan;
  for (const auto& [key, member] : members) {
    if (ReadHeaderKey(key, member, plan.header)) continue;
    if (key == "components") {
      for (std::size_t i = 0, n = member.ListSize(); i < n; ++i)
        plan.components.push_back(ReadComponent(member.Element(i)));
    } else if (key == "children") {
      for (std::size_t i = 0, n = member.ListSize(); i < n; ++i)
        plan.children.push_back(ReadNode(member.Element(i), depth + 1));
    } else {
      member.Fail("unknown key " + Quoted(key) +
                  " (a node takes name, tag, active, position, rotation, scale, components, children, "
                  "or template)");
    }
  }
  return plan;
}

// The first child of that name, as Node::FindChild picks it in the built tree.
const NodePlan* FindChild(const NodePlan& parent, std::string_view name) {
  // Goes through body(), as BuildNode does, so the check sees the same children that will be
  // built.
  for (const NodePlan& child : parent.body().children)
    if (child.header.name == name) return &child;
  return nullptr;
}

// Places the error where the reference was written. As it never returns, callers may use the node
// after their check.
[[noreturn]] void FailReference(const NodeExpectation& expected, const std::string& why) {
  throw ContentError(expected.where, "node " + Quoted(expected.text) + " " + why);
}

// Follows the path as NodeLookup::Find will, but explains a failure. For "/Scene/Car/Wheel" the
// root must be called Scene, then Car is sought below it; if Wheel is missing, the message says
// that "Car" has no child "Wheel".
void CheckReference(const NodePlan& root, const NodeExpectation& expected) {
  std::span<const std::string> names = expected.path.names;
  std::string reached = "the root";
  if (expected.path.absolute) {
    // front() needs at least one name; ParseNodePath ensures that for absolute paths by refusing a
    // lone "/".
    if (names.front() != root.header.name)
      FailReference(expected, "not found: the scene's root is " + Quoted(root.header.name));
    reached = Quoted(root.header.name);
    names = names.subspan(1);
  }
  const NodePlan* node = &root;
  for (const std::string& name : names) {
    node = FindChild(*node, name);
    if (!node) FailReference(expected, "not found: " + reached + " has no child " + Quoted(name));
    reached = Quoted(name);
  }
  // Without a component the reference is to the node itself, so finding it is enough.
  if (!expected.component) return;
  for (const ComponentPlan& component : node->body().components)
    if (expected.component->accepts(*component.type)) return;
  FailReference(expected, "has no " + ReadableTypeName(*expected.component->type) + " component");
}

}  // namespace

// Every expectation in the context is checked against this one root, so a context must not carry
// over expectations from another file.
std::shared_ptr<const ContentFile> ReadContentFile(const Json& json, ReadContext& context) {
  auto file = std::make_shared<ContentFile>();
  file->name = context.file;
  file->root = ReadNode(ContentValue(context, json, ""), 1);
  for (const NodeExpectation& expected : context.expectations) CheckReference(file->root, expected);
  return file;
}

}  // namespace platform
