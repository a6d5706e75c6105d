#pragma once
// Game logic on a node. The scene calls these at creation, before the first frame step,
// in physics steps, frame steps and late steps, and on contacts.
#include "platform/scene/component.h"
#include "platform/scene/detail/routine.h"

namespace platform {

struct Contact;

class Behaviour : public Component {
 public:
  // Runs inside the call that creates the node (or copies the template).
  virtual void Awake() {}
  // Runs before the first frame step, never inside the creating call.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnCollisionEnter(const Contact&) {}
  // Lower runs first among the Start calls of one frame; equal keeps creation order.
  virtual int StartOrder() const { return 0; }

  // Runs the routine's first step now; it ends when this behaviour's node is destroyed
  // or deactivated.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  bool started() const { return started_; }

 private:
  friend class Scene;
  bool started_ = false;
  bool start_queued_ = false;
};

}  // namespace platform
