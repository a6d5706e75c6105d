#pragma once
// A scene node: name, tag, active flag, place in the hierarchy, local transform and
// the components on it. Nodes are owned by their scene and destroyed through it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec3.h"
#include "platform/scene/component.h"

namespace platform {

class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Scene& scene() const { return *scene_; }
  const Lifetime& lifetime() const { return lifetime_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }

  bool active_self() const { return active_self_; }
  bool active() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  // Destruction has been asked for and takes effect at the end of the frame.
  bool destroying() const { return destroying_; }

  // Hierarchy. A null parent makes the node top-level.
  Node* parent() const { return parent_; }
  void SetParent(Node* parent, bool keep_world = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  // The child at index, or null when there is none.
  Node* child(int index) const;
  const std::vector<Node*>& children() const { return children_; }
  int sibling_index() const;
  void SetSiblingIndex(int index);
  Node* FindChild(std::string_view name) const;
  bool IsDescendantOf(const Node* ancestor) const;

  // Local transform. Setting the value it already has changes nothing.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p);
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat q);
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s);

  // World transform, worked out from the parents when it is first read after a change and
  // kept until the next change to this node or one of its ancestors.
  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(Quat world);
  Vec3 lossy_scale() const;
  // Goes up whenever the world transform may have changed, so a reader can tell that it has
  // not without working it out.
  std::uint64_t world_changes() const { return world_changes_; }
  // Goes up whenever the node's own active flag, its components (which, and whether each is
  // enabled) or its children (which, in what order, and whether each is active) change, so a
  // reader that keeps a tree's shape can tell it still holds without walking the tree.
  std::uint64_t shape_changes() const { return shape_changes_; }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
  Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Moves the node along its own axes.
  void Translate(Vec3 local_delta);

  // Components. AddComponent runs a behaviour's creation call at once, or at the end of
  // the template copy that is under way.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    // Nodes are asked for the same few kinds over and over (the interface layout asks every
    // node every frame), so answers are kept until the node's components change.
    const std::type_info* kind = &typeid(T);
    for (std::uint8_t i = 0; i < lookup_count_; ++i)
      if (lookups_[i].kind == kind) return static_cast<T*>(lookups_[i].found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) {
        found = t;
        break;
      }
    Remember(kind, const_cast<void*>(static_cast<const void*>(found)));
    return found;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (Node* c : children_)
      if (auto* t = c->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void Remember(const std::type_info* kind, void* found) const;
  // Called whenever a component joins or starts leaving (a leaving one is never an answer).
  void ComponentsChanged() {
    lookup_count_ = 0;
    ShapeChanged();
  }
  void ShapeChanged() { ++shape_changes_; }
  void RefreshActiveInHierarchy();
  // Marks the world transforms of this node and its subtree as out of date. A node that is
  // out of date has every descendant out of date too, so the walk stops there.
  void WorldChanged();
  void UpdateWorld() const;

  Scene* scene_;
  Lifetime lifetime_ = std::make_shared<const bool>(true);
  std::string name_;
  std::string tag_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_{1, 1, 1};
  mutable bool world_stale_ = true;
  mutable Vec3 world_position_;
  mutable Quat world_rotation_;
  mutable Vec3 world_scale_{1, 1, 1};
  std::uint64_t world_changes_ = 0;
  std::uint64_t shape_changes_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  // Kept answers of GetComponent: the kind asked for and the component found (or null).
  struct Lookup {
    const std::type_info* kind;
    void* found;
  };
  static constexpr std::uint8_t kKeptLookups = 8;
  mutable std::array<Lookup, kKeptLookups> lookups_;
  mutable std::uint8_t lookup_count_ = 0;
  mutable std::uint8_t next_lookup_ = 0;  // the slot to reuse once all are taken
  std::size_t storage_index_ = 0;
};

}  // namespace platform
