#pragma once
// What the loader knows of one component type: its name in files, its fields, how to add one to a
// node, and its cross-field rules. ComponentType<T> (component_registry.h) fills this in.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class ContentValue;
class Node;
class NodeLookup;

// Sets one field of a freshly added component from the value read from the file. Runs after the
// whole tree is built, so node references can be looked up.
using FillStep = std::function<void(Component&, const NodeLookup&)>;

struct FieldInfo {
  std::string name;
  bool required = false;
  // Reads and checks the field's value (throwing ContentError) into the step that sets it.
  std::function<FillStep(const ContentValue&)> read;
};

class ComponentTypeInfo {
 public:
  virtual ~ComponentTypeInfo() = default;
  ComponentTypeInfo(const ComponentTypeInfo&) = delete;
  ComponentTypeInfo& operator=(const ComponentTypeInfo&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  // "a, b, c", for messages about unknown fields.
  std::string FieldNames() const;

  virtual Component& AddTo(Node& node) const = 0;
  // What the first broken cross-field rule says about a component filled by these steps, or an
  // empty string. Node references read as absent there.
  virtual std::string CheckRules(const std::vector<FillStep>& fills) const = 0;

  // Whether a component of this type can stand where a U is asked for (U is the type or a base).
  // A thrown pointer is caught by a handler for any of its bases, so no instance is needed.
  template <class U>
  bool Is() const {
    try {
      ThrowNullPointer();
    } catch (const U*) {
      return true;
    } catch (...) {
    }
    return false;
  }

 protected:
  explicit ComponentTypeInfo(std::string name) : name_(std::move(name)) {}
  // Throws std::invalid_argument for a name used twice or one the loader keeps for itself.
  void AddField(FieldInfo field);

 private:
  // Throws a null pointer of the component's own type.
  [[noreturn]] virtual void ThrowNullPointer() const = 0;

  std::string name_;
  std::vector<FieldInfo> fields_;
};

}  // namespace platform
