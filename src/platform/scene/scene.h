#pragma once
// A scene: the nodes, the lifecycle calls in their fixed order, routines and
// end-of-frame destruction. The engine's loop drives the phases.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"

namespace platform {

class Scene {
 public:
  explicit Scene(Services& services, int build_index = 0);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Services& services() const { return *services_; }
  const Time& time() const { return services_->time; }
  int build_index() const { return build_index_; }

  Node& CreateNode(std::string name, Node* parent = nullptr);
  const std::vector<Node*>& roots() const { return roots_; }
  // Finds a node by a path of names from the top level, e.g. "Canvas/Menu/Start".
  Node* Find(std::string_view path) const;
  std::size_t node_count() const { return nodes_.size(); }
  // Nodes made since the scene was built, for telling frames that made some from those
  // that did not.
  std::uint64_t nodes_created() const { return nodes_created_; }

  // Destruction takes effect at the end of the frame, or at the end of the first frame
  // at least `delay` seconds of frame time from now. Absent targets are ignored.
  void Destroy(Node* node, float delay = 0);
  void Destroy(Component* component);

  // A template copy: creation calls of the components added in between run together
  // at the end, after the whole tree has its fields and placement.
  void BeginCreation() { ++creation_depth_; }
  void EndCreation();

  // Frame phases, in the order the loop calls them.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunRoutines();
  void RunLateUpdate();
  void EndFrame();

  // Every behaviour in creation order (slots of destroyed ones are skipped).
  template <class F>
  void ForEachBehaviour(F&& f) const {
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
      if (Behaviour* b = behaviours_[i]) f(*b);
  }

 private:
  friend class Node;
  friend class Behaviour;
  struct RoutineSlot {
    Ref<Behaviour> host;
    Behaviour* host_ptr;
    Routine::Handle handle;
    bool cancelled;
  };

  void OnAttached(Component& component);
  void StartRoutine(Behaviour& host, Routine routine);
  void CancelRoutines(const Behaviour& host);
  void BehaviourActivityChanged(Behaviour& behaviour, bool active);
  void DestroyNow(Node* node);
  void DestroySubtree(Node* node);
  void DetachFromParent(Node* node);
  void ReleaseComponent(Component& component);
  template <class F>
  void ForEachStarted(F&& f);

  static constexpr std::size_t kListRoom = 64;

  Services* services_;
  int build_index_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::uint64_t nodes_created_ = 0;
  std::vector<Node*> roots_;
  std::vector<Behaviour*> behaviours_;
  bool behaviours_have_holes_ = false;
  std::vector<Ref<Behaviour>> pending_starts_;
  std::vector<Ref<Behaviour>> starts_scratch_;
  int creation_depth_ = 0;
  std::vector<Ref<Component>> pending_creation_;
  std::vector<Ref<Component>> creation_scratch_;
  std::vector<Ref<Node>> pending_destroy_;
  std::vector<std::pair<double, Ref<Node>>> timed_destroy_;
  std::vector<Ref<Component>> pending_component_destroy_;
  std::vector<RoutineSlot> routines_;
};

}  // namespace platform
