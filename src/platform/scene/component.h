#pragma once
// Base of everything that can sit on a node: behaviours, renderers, bodies, widgets.
#include "platform/scene/ref.h"

namespace platform {

class Node;
class Scene;
struct Services;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  Scene& scene() const;
  Services& services() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool active_and_enabled() const;

  const Lifetime& lifetime() const { return lifetime_; }

 protected:
  Component() = default;
  // Called whenever the component starts or stops counting as active and enabled,
  // and OnDestroy once before it goes away. Services register and unregister here.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;      // last state reported through OnEnable / OnDisable
  bool removing_ = false;  // its destruction takes effect at the end of the frame
  Lifetime lifetime_ = std::make_shared<const bool>(true);
  void RefreshLive();
};

}  // namespace platform
