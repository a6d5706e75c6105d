/*
 * Runs the life of a scene's nodes and components, from attachment through the frame phases to
 * destruction. An attached behaviour queues for RunStarts, and the update phases pass over it
 * until its Start has been called. Destroy marks and queues its target, and EndFrame carries the
 * removal out, components before nodes. Callbacks may add behaviours or routines in mid-phase, so
 * those loops go by index and a removed entry is nulled first and squeezed out later.
 */
#include "platform/scene/scene.h"

#include <algorithm>

namespace platform {

// The services are kept by pointer and not owned, so they must outlive the scene.
Scene::Scene(Services& services, int build_index) : services_(&services), build_index_(build_index) {
  // Room for what a busy frame asks for, so that play itself never has to grow these lists.
  pending_destroy_.reserve(kListRoom);
  timed_destroy_.reserve(kListRoom);
  pending_component_destroy_.reserve(kListRoom);
  routines_.reserve(kListRoom);
}

// DestroyNow takes the node out of roots_, which is what ends the loop.
Scene::~Scene() {
  // Tear down from the top so every component sees OnDestroy while its services live.
  while (!roots_.empty()) DestroyNow(roots_.back());
  for (auto& slot : routines_)
    if (slot.handle) slot.handle.destroy();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  // nodes_ holds owning pointers, so when it grows the node itself stays put and the returned
  // reference remains good.
  auto owned = std::make_unique<Node>(*this, std::move(name));
  Node* node = owned.get();
  node->storage_index_ = nodes_.size();
  nodes_.push_back(std::move(owned));
  ++nodes_created_;
  node->parent_ = parent;
  if (parent) {
    parent->children_.push_back(node);
    parent->ShapeChanged();
    node->active_in_hierarchy_ = parent->active_in_hierarchy_;
  } else {
    roots_.push_back(node);
  }
  return *node;
}

// Goes down one level per name and takes the first match without backtracking: if the first of two
// siblings called Menu lacks Start, "Menu/Start" gives null even when the second has it. An empty
// path gives null.
Node* Scene::Find(std::string_view path) const {
  const std::vector<Node*>* level = &roots_;
  Node* found = nullptr;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    found = nullptr;
    for (Node* n : *level)
      if (n->name() == name) {
        found = n;
        break;
      }
    if (!found) return nullptr;
    level = &found->children();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return found;
}

void Scene::OnAttached(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour) {
    behaviours_.push_back(behaviour);
    behaviour->start_queued_ = true;
    pending_starts_.push_back(behaviour);
  }
  // Inside a creation batch only the Start is queued now; Awake and RefreshLive wait for
  // EndCreation.
  if (creation_depth_ > 0) {
    pending_creation_.push_back(&component);
    return;
  }
  if (behaviour) behaviour->Awake();
  component.RefreshLive();
}

void Scene::EndCreation() {
  if (--creation_depth_ > 0) return;
  creation_scratch_.swap(pending_creation_);
  for (auto& ref : creation_scratch_)
    if (Component* c = ref.get())
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->Awake();
  // A second pass, so that the batch's Awake calls have all run before its first RefreshLive.
  for (auto& ref : creation_scratch_)
    if (Component* c = ref.get()) c->RefreshLive();
  creation_scratch_.clear();
}

void Scene::Destroy(Node* node, float delay) {
  if (!node) return;
  if (delay > 0) {
    // At time 2.0 a delay of 0.5 is stored as due at 2.5; destroying_ stays unset until EndFrame
    // passes the node on.
    timed_destroy_.emplace_back(time().time + static_cast<double>(delay), node);
    return;
  }
  if (node->destroying_) return;
  node->destroying_ = true;
  pending_destroy_.push_back(node);
}

void Scene::Destroy(Component* component) {
  if (!component || component->removing_) return;
  pending_component_destroy_.push_back(component);
  // It stops counting at once, as the body of a removed shape must not report again.
  component->removing_ = true;
  component->node().ComponentsChanged();
  component->RefreshLive();
}

void Scene::RunStarts() {
  if (pending_starts_.empty()) return;
  // Behaviours queued by a Start below land in the emptied pending_starts_ and wait for the next
  // call.
  starts_scratch_.swap(pending_starts_);
  // A stable insertion sort, as std::stable_sort would allocate a buffer; nearly every
  // behaviour has the default order, so each lands at the end at once.
  const auto by_order = [](const auto& a, const auto& b) {
    const int oa = a ? a->StartOrder() : 0;
    const int ob = b ? b->StartOrder() : 0;
    return oa < ob;
  };
  // upper_bound gives the place after equal orders, so ties keep their queue order: with 0, 0, -5
  // only the last moves, giving -5, 0, 0.
  for (auto it = starts_scratch_.begin(); it != starts_scratch_.end(); ++it)
    std::rotate(std::upper_bound(starts_scratch_.begin(), it, *it, by_order), it, it + 1);
  for (auto& ref : starts_scratch_) {
    Behaviour* b = ref.get();
    if (!b || b->started_) continue;
    if (!b->node().active()) {
      // Waits until its node is shown again.
      b->start_queued_ = false;
      continue;
    }
    // Set before the call, so that a change of activity inside Start cannot queue it again.
    b->started_ = true;
    b->start_queued_ = false;
    b->Start();
  }
  starts_scratch_.clear();
}

template <class F>
void Scene::ForEachStarted(F&& f) {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enabled_ && !b->removing_ && b->node_->active_in_hierarchy_) f(*b);
  }
}

void Scene::RunFixedUpdate() {
  ForEachStarted([](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::RunUpdate() {
  ForEachStarted([](Behaviour& b) { b.Update(); });
}
void Scene::RunLateUpdate() {
  ForEachStarted([](Behaviour& b) { b.LateUpdate(); });
}

void Scene::StartRoutine(Behaviour& host, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  // The routine's waits read the clock through this pointer, so it must be set before the first
  // resume.
  handle.promise().scene = this;
  const std::size_t index = routines_.size();
  routines_.push_back({&host, &host, handle, false});
  // Runs the body up to its first wait. The body may start other routines and move the vector,
  // hence the index below.
  handle.resume();
  if (handle.done()) {
    handle.destroy();
    routines_[index].handle = nullptr;
  }
}

// Only marks the slots, as a routine may cancel itself and a running coroutine must not be
// destroyed. It matches on host_ptr because ReleaseComponent calls this once the host's Ref has
// expired.
void Scene::CancelRoutines(const Behaviour& host) {
  for (auto& slot : routines_)
    if (slot.host_ptr == &host) slot.cancelled = true;
}

void Scene::BehaviourActivityChanged(Behaviour& b, bool active) {
  if (!active) {
    CancelRoutines(b);
  } else if (!b.started_ && !b.start_queued_) {
    b.start_queued_ = true;
    pending_starts_.push_back(&b);
  }
}

void Scene::RunRoutines() {
  const Time& t = time();
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Routine::Handle handle = routines_[i].handle;
    if (!handle) continue;
    Behaviour* host = routines_[i].host.get();
    if (routines_[i].cancelled || !host || !host->node().active()) {
      handle.destroy();
      routines_[i].handle = nullptr;
      continue;
    }
    const auto& promise = handle.promise();
    // A 0.5 second wait begun in frame 10 at time 2.0 ends in the first frame from 11 on whose
    // time is at least 2.5.
    if (t.frame < promise.resume_frame || t.time < promise.resume_time) continue;
    handle.resume();
    if (handle.done()) {
      handle.destroy();
      routines_[i].handle = nullptr;
    }
  }
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

void Scene::EndFrame() {
  // Timed destructions that have come due join this frame's.
  for (auto& [due, ref] : timed_destroy_)
    if (due <= time().time && ref) Destroy(ref.get());
  std::erase_if(timed_destroy_,
                [&](const auto& entry) { return entry.first <= time().time || !entry.second; });

  // The size is read on each pass, as OnDestroy may queue further components, which then go in
  // this same loop.
  for (std::size_t i = 0; i < pending_component_destroy_.size(); ++i) {
    Component* c = pending_component_destroy_[i].get();
    if (!c) continue;
    Node& owner = c->node();
    ReleaseComponent(*c);
    std::erase_if(owner.components_, [c](const auto& owned) { return owned.get() == c; });
  }
  pending_component_destroy_.clear();

  // A Ref reads null here when the node already went with an ancestor earlier in the list.
  for (std::size_t i = 0; i < pending_destroy_.size(); ++i)
    if (Node* n = pending_destroy_[i].get()) DestroyNow(n);
  pending_destroy_.clear();

  if (behaviours_have_holes_) {
    std::erase(behaviours_, nullptr);
    behaviours_have_holes_ = false;
  }
}

void Scene::DetachFromParent(Node* node) {
  auto& list = node->parent_ ? node->parent_->children_ : roots_;
  std::erase(list, node);
  if (node->parent_) node->parent_->ShapeChanged();
  node->parent_ = nullptr;
}

void Scene::DestroyNow(Node* node) {
  DetachFromParent(node);
  DestroySubtree(node);
}

void Scene::ReleaseComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // Comes before the lifetime reset, so handles to the component still work inside OnDestroy.
  c.OnDestroy();
  c.lifetime_.reset();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    CancelRoutines(*b);
    const auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) {
      *it = nullptr;
      behaviours_have_holes_ = true;
    }
  }
}

void Scene::DestroySubtree(Node* node) {
  // Children go first and do not detach themselves, which would change the list under this loop.
  for (Node* child : node->children_) DestroySubtree(child);
  node->children_.clear();
  for (auto& c : node->components_) ReleaseComponent(*c);
  node->lifetime_.reset();
  // Swap-remove from storage; the last node takes this one's slot.
  const std::size_t index = node->storage_index_;
  // The index is read after the children are gone, as their swap-removes may have moved this node.
  // Holding it in owned keeps its components' memory until the routines below are destroyed.
  std::unique_ptr<Node> owned = std::move(nodes_[index]);
  if (index + 1 != nodes_.size()) {
    nodes_[index] = std::move(nodes_.back());
    nodes_[index]->storage_index_ = index;
  }
  nodes_.pop_back();
  // Routines whose host went with this node still hold its frame; they end in the
  // next routine phase, so destroy them now while their locals are valid.
  for (auto& slot : routines_)
    if (slot.handle && !slot.host) {
      slot.handle.destroy();
      slot.handle = nullptr;
    }
}

void Behaviour::StartRoutine(Routine routine) {
  scene().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
  scene().CancelRoutines(*this);
}

}  // namespace platform
