/*
 * Keeps the scene's tree of nodes and the state that flows down it. Activity is pushed: a change
 * walks the subtree at once and tells components and the scene. World transforms are pulled: a
 * change only marks the subtree stale, and the next read works the values out from the parents.
 * Two counters, one for the transform and one for the tree's shape, let readers notice changes
 * without a walk.
 */
#include "platform/scene/node.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace platform {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  ShapeChanged();
  // The parent's shape includes whether each child is active, so its count goes up too.
  if (parent_) parent_->ShapeChanged();
  RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
  const bool now = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
  // Children depend on this node only through this flag, so when it holds still the whole subtree
  // does.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  for (auto& c : components_) {
    c->RefreshLive();
    // The scene is told about disabled behaviours as well, for which RefreshLive changes nothing.
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) scene_->BehaviourActivityChanged(*b, now);
  }
  for (Node* child : children_) child->RefreshActiveInHierarchy();
}

Node* Node::child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Node* Node::FindChild(std::string_view name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, bool keep_world) {
  // A node cannot go under itself or its own descendant, which would close a loop that the walks
  // up and down the tree never leave; such a call is ignored.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) {
    if (parent == parent_ && parent_) {
      // Already there: becomes the last child, as a fresh re-parent would make it.
      SetSiblingIndex(parent_->child_count() - 1);
    }
    return;
  }
  // Read before detaching, while the old parent still counts. The reads also leave this node up to
  // date, so WorldChanged below does not stop early and the change is counted.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  const Vec3 world_scale = lossy_scale();
  scene_->DetachFromParent(this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    parent->ShapeChanged();
  } else {
    scene_->roots_.push_back(this);
  }
  WorldChanged();
  if (keep_world) {
    set_position(world_pos);
    set_rotation(world_rot);
    // Scale is divided out per axis: a world scale of 6 under a parent scale of 2 gives a local 3.
    // Where the parent's is 0 no local scale could restore it, so the world value is used as it
    // is.
    const Vec3 ps = parent ? parent->lossy_scale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    set_local_scale({div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
  }
  RefreshActiveInHierarchy();
}

int Node::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const auto it = std::find(list.begin(), list.end(), this);
  // The index is the node's final place, counted with the node taken out: in a list of four,
  // moving the first to 2 leaves it third. The limit of size - 1 is then the end of the shortened
  // list, still a valid place to insert.
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  // Staying in place changes nothing (the live ranking puts its box back every update).
  if (clamped == it - list.begin()) return;
  list.erase(it);
  list.insert(list.begin() + clamped, this);
  if (parent_) parent_->ShapeChanged();
}

Vec3 Node::TransformPoint(Vec3 local) const {
  const Vec3 in_parent = local_position_ + local_rotation_.Rotate(Vec3::Scale(local_scale_, local));
  return parent_ ? parent_->TransformPoint(in_parent) : in_parent;
}

// Undoes TransformPoint in reverse, from the root down: move, then rotation, then scale. Without
// rotation, position 1 and scale 2 take 3 to 7, and (7 - 1) / 2 gives 3 back. An axis with zero
// scale gives 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  const Vec3 in_parent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = local_rotation_.Inverse().Rotate(in_parent - local_position_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(unrotated.x, local_scale_.x), div(unrotated.y, local_scale_.y),
          div(unrotated.z, local_scale_.z)};
}

void Node::set_local_position(Vec3 p) {
  if (p == local_position_) return;
  local_position_ = p;
  WorldChanged();
}

void Node::set_local_rotation(Quat q) {
  if (q == local_rotation_) return;
  local_rotation_ = q;
  WorldChanged();
}

void Node::set_local_scale(Vec3 s) {
  if (s == local_scale_) return;
  local_scale_ = s;
  WorldChanged();
}

void Node::WorldChanged() {
  if (world_stale_) return;
  world_stale_ = true;
  ++world_changes_;
  for (Node* child : children_) child->WorldChanged();
}

void Node::UpdateWorld() const {
  if (!world_stale_) return;
  // The same arithmetic as walking up the parents on every read, so cached and fresh
  // values agree to the bit.
  world_position_ = parent_ ? parent_->TransformPoint(local_position_) : local_position_;
  // Asking the parent also brings its ancestors up to date, so an up-to-date node never sits under
  // a stale one; WorldChanged relies on this when it stops at a stale node.
  world_rotation_ = parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
  world_scale_ = parent_ ? Vec3::Scale(parent_->lossy_scale(), local_scale_) : local_scale_;
  world_stale_ = false;
}

Vec3 Node::position() const {
  UpdateWorld();
  return world_position_;
}

void Node::set_position(Vec3 world) {
  set_local_position(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Node::rotation() const {
  UpdateWorld();
  return world_rotation_;
}

void Node::set_rotation(Quat world) {
  // World rotation is parent times local, so the parent's inverse goes on the left; the order
  // matters for quaternions.
  set_local_rotation(parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world);
}

Vec3 Node::lossy_scale() const {
  UpdateWorld();
  return world_scale_;
}

void Node::Translate(Vec3 local_delta) {
  // Only the rotation is applied to the step, so the node's scale does not stretch it.
  set_position(position() + rotation().Rotate(local_delta));
}

void Node::Remember(const std::type_info* kind, void* found) const {
  if (lookup_count_ < kKeptLookups) {
    lookups_[lookup_count_++] = {kind, found};
    return;
  }
  // With all slots taken, kinds are replaced in turn, wrapping from slot 7 to 0. A lost answer
  // only costs another search.
  lookups_[next_lookup_] = {kind, found};
  next_lookup_ = static_cast<std::uint8_t>((next_lookup_ + 1) % kKeptLookups);
}

void Node::Attach(std::unique_ptr<Component> component) {
  // Kept answers go first, including "none found" ones that this component may now prove wrong.
  ComponentsChanged();
  component->node_ = this;
  // Taken before the move below empties the pointer; the scene is told last, when the component
  // has its node and can be found on it.
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_->OnAttached(ref);
}

}  // namespace platform
