/*
 * Drives a scene frame by frame and checks when component calls, destruction, placement changes,
 * lookups and routines take effect. Recorders append their calls to one shared log, which tests
 * often clear after building the scene so that just the frame's calls remain. Checks made before a
 * Frame show what happens at once, and those after it show what had to wait for the frame.
 */
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/template.h"
#include "support/test_engine.h"

using namespace platform;
using test_support::TestEngine;

namespace {

// Shared by all recorders, so the order of calls across different nodes can be compared. It
// outlives each test, which is why the fixture empties it in SetUp.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  void Awake() override { g_calls.push_back(id_ + ".awake"); }
  void Start() override { g_calls.push_back(id_ + ".start"); }
  void FixedUpdate() override { g_calls.push_back(id_ + ".fixed"); }
  void Update() override { g_calls.push_back(id_ + ".update"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".late"); }
  // Lower values start first: -100 comes before the default 0.
  int StartOrder() const override { return order_; }

 private:
  std::string id_;
  int order_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  TestEngine t;
  Scene& scene() { return t.scene(); }
};

}  // namespace

// Awake runs while the copy is being built, parent's component first, so both entries are there
// when Instantiate returns. Start waits for the first frame.
TEST_F(SceneTest, CreationRunsInsideTheCopyAndStartNeverDoes) {
  const Template tpl = Template::FromFunction("pair", [](Scene& s) -> Node& {
    Node& root = s.CreateNode("root");
    root.AddComponent<Recorder>("a");
    s.CreateNode("child", &root).AddComponent<Recorder>("b");
    return root;
  });
  tpl.Instantiate(scene(), Vec3{1, 2, 0}, Quat::Identity());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "b.awake"}));
  t.Frame();
  // The frame also logs update calls, so the size is a lower bound; it guards the two indexes
  // below, which follow the two awake entries.
  ASSERT_GE(g_calls.size(), 4u);
  EXPECT_EQ(g_calls[2], "a.start");
  EXPECT_EQ(g_calls[3], "b.start");
}

TEST_F(SceneTest, ExplicitStartOrderComesBeforeCreationOrder) {
  scene().CreateNode("menu").AddComponent<Recorder>("menu", 0);
  // Created second but ordered at -100, so it must start before the menu at 0.
  scene().CreateNode("track").AddComponent<Recorder>("track", -100);
  g_calls.clear();
  t.Frame();
  ASSERT_GE(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0], "track.start");
  EXPECT_EQ(g_calls[1], "menu.start");
}

TEST_F(SceneTest, FramePhasesRunInOrder) {
  scene().CreateNode("n").AddComponent<Recorder>("r");
  g_calls.clear();
  // A frame of 0.02 s holds exactly one physics step here, and being the first one it also brings
  // the single Start call.
  t.Frame(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.start", "r.fixed", "r.update", "r.late"}));
  g_calls.clear();
  t.Frame(0.01f);  // shorter than a physics step: no physics-step call this frame
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.update", "r.late"}));
}

TEST_F(SceneTest, InactiveNodesGetNoCallsAndStartWhenShown) {
  Node& n = scene().CreateNode("hidden");
  // Switched off before the component is added, so the component has never been on an active node
  // when the first frame runs.
  n.SetActive(false);
  n.AddComponent<Recorder>("h");
  g_calls.clear();
  t.Frame();
  EXPECT_TRUE(g_calls.empty());
  n.SetActive(true);
  t.Frame();
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls[0], "h.start");
}

TEST_F(SceneTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  Node& parent = scene().CreateNode("parent");
  Node& child = scene().CreateNode("child", &parent);
  Ref<Node> ref(&child);
  // Destroy just marks the node: until the frame ends the reference holds, the parent still counts
  // the child, and destroying() tells the two states apart.
  scene().Destroy(&child);
  EXPECT_TRUE(ref);
  EXPECT_EQ(parent.child_count(), 1);
  EXPECT_TRUE(child.destroying());
  t.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent.child_count(), 0);
  scene().Destroy(ref.get());  // destroying what is gone does nothing
  t.Frame();
}

TEST_F(SceneTest, DelayedDestructionWaitsForFrameTime) {
  Ref<Node> ref(&scene().CreateNode("smoke"));
  scene().Destroy(ref.get(), 1.0f);
  // 59 frames of 1/60 s make about 0.983 s, short of the delay. Two more make about 1.017 s, which
  // leaves a margin for rounding in the summed time.
  t.Frames(59, 1.0f / 60);
  EXPECT_TRUE(ref);
  t.Frames(2, 1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DestroyingAParentTakesItsSubtreeAndComponents) {
  Node& parent = scene().CreateNode("p");
  Node& child = scene().CreateNode("c", &parent);
  Ref<Recorder> behaviour(&child.AddComponent<Recorder>("c"));
  Ref<Node> child_ref(&child);
  t.Frame();
  // The parent alone is named; the references to the child and to its component must both go
  // empty, and no node may stay behind.
  scene().Destroy(&parent);
  t.Frame();
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(behaviour);
  EXPECT_EQ(scene().node_count(), 0u);
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacement) {
  Node& a = scene().CreateNode("a");
  a.set_position({5, 0, 0});
  a.set_rotation(Quat::FromZ(90));
  a.set_local_scale({2, 2, 1});
  Node& b = scene().CreateNode("b");
  b.set_position({5, 2, 0});
  b.set_rotation(Quat::FromZ(30));
  // The offset from a is (0, 2). Undoing a's turn of 90 degrees gives (2, 0), and halving it for
  // a's scale gives the local position (1, 0).
  b.SetParent(&a);
  EXPECT_NEAR(b.position().x, 5, 1e-5);
  EXPECT_NEAR(b.position().y, 2, 1e-5);
  EXPECT_NEAR(b.rotation().EulerZ(), 30, 1e-3);
  EXPECT_NEAR(b.lossy_scale().x, 1, 1e-5);
  EXPECT_NEAR(b.local_position().x, 1, 1e-5);  // 2 up in world is +x in a's turned, doubled frame
  b.SetSiblingIndex(0);
  EXPECT_EQ(b.sibling_index(), 0);
}

// World placement is kept between reads: every change above a node must reach it, and the
// change count must move exactly when the placement may have.
TEST_F(SceneTest, KeptWorldPlacementFollowsEveryAncestorChange) {
  Node& root = scene().CreateNode("root");
  Node& mid = scene().CreateNode("mid", &root);
  Node& leaf = scene().CreateNode("leaf", &mid);
  leaf.set_local_position({1, 0, 0});
  EXPECT_NEAR(leaf.position().x, 1, 1e-6);  // read once, so it is kept

  // Each change moves the leaf without touching it: 1 + 10 gives x 11, the turn of mid swings its
  // offset to (0, 1) and so gives (10, 1), and tripling the root's scale stretches that offset to
  // y 3.
  root.set_local_position({10, 0, 0});
  EXPECT_NEAR(leaf.position().x, 11, 1e-6);
  mid.set_local_rotation(Quat::FromZ(90));
  EXPECT_NEAR(leaf.position().x, 10, 1e-5);
  EXPECT_NEAR(leaf.position().y, 1, 1e-5);
  EXPECT_NEAR(leaf.rotation().EulerZ(), 90, 1e-3);
  root.set_local_scale({3, 3, 1});
  EXPECT_NEAR(leaf.position().y, 3, 1e-5);
  EXPECT_NEAR(leaf.lossy_scale().x, 3, 1e-6);

  Node& other = scene().CreateNode("other");
  other.set_local_position({0, -5, 0});
  // With false the local values are kept instead of the world placement. Mid lands on other at (0,
  // -5), still turned by 90 degrees, so the leaf's offset (0, 1) puts it at (0, -4).
  mid.SetParent(&other, false);
  EXPECT_NEAR(leaf.position().x, 0, 1e-5);
  EXPECT_NEAR(leaf.position().y, -4, 1e-5);

  // The count is compared with an earlier reading, never with a fixed number, so a change may
  // raise it by more than one.
  const auto changes = leaf.world_changes();
  root.set_local_position({99, 0, 0});             // no longer above it
  leaf.set_local_position(leaf.local_position());  // the same value
  EXPECT_EQ(leaf.world_changes(), changes);
  other.set_local_position({0, 0, 0});
  EXPECT_GT(leaf.world_changes(), changes);
  EXPECT_NEAR(leaf.position().y, 1, 1e-5);
}

namespace {

// Each N is a separate component type, which gives the lookup test many kinds to ask for.
template <int N>
class Kind : public Component {};
class Base : public Component {};
class Derived : public Base {};

}  // namespace

// Answers are kept between lookups: each change to the node's components must show at once.
TEST_F(SceneTest, ComponentLookupsSeeEveryChangeOfTheComponents) {
  Node& node = scene().CreateNode("node");
  // Asking before anything is added makes the node keep an empty answer, which adding a Derived
  // must then overturn, for its base type too.
  EXPECT_EQ(node.GetComponent<Base>(), nullptr);
  Derived& derived = node.AddComponent<Derived>();
  EXPECT_EQ(node.GetComponent<Base>(), &derived);
  EXPECT_EQ(node.GetComponent<Derived>(), &derived);

  // More kinds asked for than answers are kept: the older ones must still be right.
  Kind<3>& three = node.AddComponent<Kind<3>>();
  // With Base and Derived, these eight kinds make ten different questions to one node, of which
  // just three have an answer.
  EXPECT_EQ(node.GetComponent<Kind<1>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Kind<2>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Kind<3>>(), &three);
  EXPECT_EQ(node.GetComponent<Kind<4>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Kind<5>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Kind<6>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Kind<7>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Kind<8>>(), nullptr);
  EXPECT_EQ(node.GetComponent<Base>(), &derived);
  EXPECT_EQ(node.GetComponent<Kind<3>>(), &three);

  scene().Destroy(&derived);  // gone for lookups at once, though it lives to the end of the frame
  EXPECT_EQ(node.GetComponent<Base>(), nullptr);
  // Added while the destroyed component still exists. The end of the frame must remove the old one
  // and leave this one to be found.
  Base& replacement = node.AddComponent<Base>();
  EXPECT_EQ(node.GetComponent<Base>(), &replacement);
  t.Frame();
  EXPECT_EQ(node.GetComponent<Base>(), &replacement);
  EXPECT_EQ(node.GetComponent<Derived>(), nullptr);
}

TEST_F(SceneTest, TranslateMovesAlongOwnHeading) {
  Node& car = scene().CreateNode("car");
  car.set_rotation(Quat::FromZ(90));
  // The move is in the car's own frame: turned by 90 degrees, its own (0, 2) is (-2, 0) in the
  // world.
  car.Translate({0, 2, 0});
  EXPECT_NEAR(car.position().x, -2, 1e-5);
  EXPECT_NEAR(car.position().y, 0, 1e-5);
}

namespace {

class Counter : public Behaviour {
 public:
  std::vector<std::string> log;
  // The body uses the component after each wait, so the routine must not be resumed once its host
  // is gone.
  Routine CountFrames() {
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("second");
    co_await WaitSeconds{0.1f};
    log.push_back("after wait");
  }
};

}  // namespace

TEST_F(SceneTest, RoutineRunsFirstStepAtOnceThenWaits) {
  Counter& c = scene().CreateNode("host").AddComponent<Counter>();
  c.StartRoutine(c.CountFrames());
  EXPECT_EQ(c.log, (std::vector<std::string>{"first"}));
  t.Frame();
  EXPECT_EQ(c.log.size(), 1u);  // started outside a frame: the next frame is this one's successor
  t.Frame();
  EXPECT_EQ(c.log.back(), "second");
  // The 0.1 s wait must outlast five default frames and be over after seven; the checks leave the
  // exact frame open.
  t.Frames(5);
  EXPECT_EQ(c.log.back(), "second");
  t.Frames(2);
  EXPECT_EQ(c.log.back(), "after wait");
}

TEST_F(SceneTest, RoutineEndsWithItsHost) {
  Node& host = scene().CreateNode("host");
  Counter& c = host.AddComponent<Counter>();
  c.StartRoutine(c.CountFrames());
  // Switching the host off ends the routine for good. Had it merely been paused, the frames after
  // switching on again would log "second".
  host.SetActive(false);
  t.Frames(3);
  host.SetActive(true);
  t.Frames(3);
  EXPECT_EQ(c.log, (std::vector<std::string>{"first"}));

  Node& other = scene().CreateNode("other");
  Counter& d = other.AddComponent<Counter>();
  d.StartRoutine(d.CountFrames());
  // The routine is still at its first wait here, so its host is destroyed with the coroutine
  // suspended.
  scene().Destroy(&other);
  t.Frames(3);  // the frame is freed with its host; sanitizers catch a use after free
  EXPECT_EQ(scene().Find("other"), nullptr);
}

TEST_F(SceneTest, FindsNodesByPath) {
  Node& canvas = scene().CreateNode("Canvas");
  Node& menu = scene().CreateNode("Menu", &canvas);
  EXPECT_EQ(scene().Find("Canvas/Menu"), &menu);
  EXPECT_EQ(scene().Find("Canvas/Nope"), nullptr);
}
