/*
 * Checks what PhysicsWorld reports by running small scenes in fixed steps and comparing what the
 * nodes heard. PhysicsTest owns the world and the engine, and the nodes its helpers build carry a
 * ContactLog that records contacts and also appends them to one shared list, so a test can check a
 * single node or the order across nodes. Many behaviours are tables of cases run through one
 * parameterised test, where a case brings the function that builds, changes or removes a shape.
 * The cars are dynamic bodies, but their places are expected to come only from the code that sets
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_colliders.h"
#include "support/platform/notice_capture.h"
#include "support/test_engine.h"

using namespace platform;
using test_support::NoticeCapture;
using test_support::TestEngine;

namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

// The collider pointers serve to compare identity only. A handler may have destroyed the collider
// since, so they must not be followed.
struct Heard {
  std::string kind;  // "trigger" or "collision"
  std::string other_tag;
  const Collider* other_collider;
  const Collider* self;
  Vec3 position;  // where this node was when the contact arrived
};

// Records the contacts of its node; the shared list keeps their order across nodes.
class ContactLog : public Behaviour {
 public:
  // Without a list the log keeps only its own records, as for the muted log in the ShapeKinds
  // test.
  explicit ContactLog(std::vector<std::string>* order = nullptr) : order_(order) {}
  void OnTriggerEnter(const Contact& c) override { Hear("trigger", c); }
  void OnCollisionEnter(const Contact& c) override { Hear("collision", c); }

  std::vector<Heard> heard;
  // Empty unless a test sets it. It runs while the contact is being delivered, which is how tests
  // remove shapes in the middle of a step.
  std::function<void(const Contact&)> react;

 private:
  void Hear(const char* kind, const Contact& c) {
    // The contact is recorded before react runs, so a reaction that destroys this node cannot lose
    // the entry.
    heard.push_back({kind, c.other_node->tag(), c.other_collider.get(), c.self, node().position()});
    // An entry reads receiver first: "Car<-First" means that the car heard about First.
    if (order_) order_->push_back(node().tag() + "<-" + c.other_node->tag());
    if (react) react(c);
  }
  std::vector<std::string>* order_;
};

// Moves its node in every physics step by setting its position, as the game drives its cars.
class Mover : public Behaviour {
 public:
  explicit Mover(Vec3 per_step) : per_step_(per_step) {}
  // Setting the position gives the body no velocity, so contacts have to be found from the places
  // alone.
  void FixedUpdate() override { node().set_position(node().position() + per_step_); }

 private:
  Vec3 per_step_;
};

Services WithPhysics(PhysicsWorld& world) {
  Services s;
  s.physics = &world;
  return s;
}

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { t.engine().AddSystem(world); }

  Scene& scene() { return t.scene(); }

  // A car: a dynamic body with a 0.2 x 0.4 box, as wide as it reaches 0.1 to each side.
  Node& Car(Vec3 at, bool with_shape = true, const char* tag = "Car") {
    Node& n = Tagged(tag, at);
    n.AddComponent<RigidBody>().set_freeze_rotation(true);
    // The box reaches 0.1 to each side and 0.2 up and down; the expected meeting places below are
    // worked out from these numbers.
    if (with_shape) n.AddComponent<BoxCollider>(Vec3{0.2f, 0.4f});
    return n;
  }
  Node& Tagged(const char* tag, Vec3 at) {
    Node& n = scene().CreateNode(tag);
    n.set_tag(tag);
    n.set_position(at);
    n.AddComponent<ContactLog>(&order);
    return n;
  }
  // The default 1 x 1 box reaches 0.5 from its centre, so one at x = 0 covers -0.5 to 0.5.
  Node& TriggerBox(const char* tag, Vec3 at, Vec3 size = {1, 1}) {
    Node& n = Tagged(tag, at);
    n.AddComponent<BoxCollider>(size).set_trigger(true);
    return n;
  }
  // Refers into the node's first log, the one Tagged added, and is valid only while that component
  // lives.
  static std::vector<Heard>& HeardBy(Node& n) { return n.GetComponent<ContactLog>()->heard; }
  void Steps(int n) { t.Frames(n, kStep); }
  // The new place must count from the first of the steps run here; callers rely on that when they
  // run just one.
  void StepAt(Node& n, Vec3 at, int steps = 1) {
    n.set_position(at);
    Steps(steps);
  }

  // Declared before the engine, whose services point at it, so that it is constructed first and
  // destroyed last.
  PhysicsWorld world;
  TestEngine t{WithPhysics(world)};
  std::vector<std::string> order;
};

// Every shape below has its left side at x = 0 where it crosses y = 0.
struct ShapeCase {
  const char* name;
  std::function<void(Node&)> add;
  const char* kind;
  int contacts;  // while the car drives through from x = -1 to x = 3
};

class ShapeKinds : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

const ShapeCase kShapeCases[] = {
    {"BoxTriggerWithOffset",
     [](Node& n) {
       // A box 1 wide reaches 0.5 to the left of its centre, so the offset of 0.5 brings its left
       // side to x = 0.
       auto& box = n.AddComponent<BoxCollider>(Vec3{1, 1});
       box.set_offset({0.5f, 0});
       box.set_trigger(true);
     },
     "trigger", 1},
    {"CircleTrigger",
     [](Node& n) {
       auto& circle = n.AddComponent<CircleCollider>(0.5f);
       circle.set_offset({0.5f, 0});
       circle.set_trigger(true);
     },
     "trigger", 1},
    {"TwelveCornerRoundTrigger",
     [](Node& n) {
       std::vector<Vec3> points;
       // Starts at the bottom, so the left side lies in the second piece of the split.
       for (int i = 0; i < 12; ++i) {
         // i = 0 gives -90 degrees, the point (0.5, -0.5); i = 9 gives 180 degrees, the leftmost
         // point (0, 0), which the car reaches first.
         const float a = static_cast<float>(i - 3) * kTwoPi / 12;
         points.push_back({0.5f + 0.5f * std::cos(a), 0.5f * std::sin(a)});
       }
       n.AddComponent<PolygonCollider>(points).set_trigger(true);
     },
     "trigger", 1},
    {"CircleOnAScaledNode",
     [](Node& n) {
       // Radius and offset both double with the node, which makes the same circle as in the
       // CircleTrigger case.
       n.set_local_scale({2, 2, 1});
       auto& circle = n.AddComponent<CircleCollider>(0.25f);
       circle.set_offset({0.25f, 0});
       circle.set_trigger(true);
     },
     "trigger", 1},
    {"MirroredTriangle",
     [](Node& n) {
       // Mirroring moves the corner (-1, 0) to (1, 0) and leaves the side from (0, -1) to (0, 1)
       // at x = 0. It also reverses the order of the corners from clockwise to counter-clockwise,
       // which the collider has to cope with.
       n.set_local_scale({-1, 1, 1});
       n.AddComponent<PolygonCollider>(std::vector<Vec3>{{0, -1}, {-1, 0}, {0, 1}});
     },
     "collision", 1},
    {"ConcaveTenCornerComb",
     [](Node& n) {
       // The notch between x = 2 and x = 2.5 reaches down to y = 0, but the car covers y from -0.2
       // to 0.2 and stays in the solid part below. Driving from piece to piece of a split shape
       // must not count as a new contact.
       n.AddComponent<PolygonCollider>(std::vector<Vec3>{
           {0, -1}, {3, -1}, {3, 1}, {2.5f, 1}, {2.5f, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}});
     },
     "collision", 1},
    {"OpenEdgeLine",
     [](Node& n) {
       // The second segment runs at y = 1, above the car's top at 0.2, so only the one at x = 0 is
       // hit.
       n.AddComponent<EdgeCollider>(std::vector<Vec3>{{0, -1}, {0, 1}, {1, 1}});
     },
     "collision", 1},
    // Lines are hit where the car crosses them: entering and leaving the loop.
    {"ClosedEdgeLoop",
     [](Node& n) {
       // The last argument closes the line from (2, -1) back to (2, 1). That side at x = 2 gives
       // the second contact.
       n.AddComponent<EdgeCollider>(std::vector<Vec3>{{2, 1}, {0, 1}, {0, -1}, {2, -1}}, true);
     },
     "collision", 2},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, ShapeKinds, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShapeKinds, CarMeetsTheShapeInTheStepItReachesItOnBothNodes) {
  Node& car = Car({-1, 0});
  // The centre comes to -0.1 after 18 steps of 0.05. The tolerance of 0.03 used below is less than
  // one step, so a report that is a step early or late fails.
  car.AddComponent<Mover>(Vec3{0.05f, 0});
  Node& wall = Tagged("Wall", {0, 0});
  GetParam().add(wall);
  // A second log on the same node, switched off: it must stay empty while the enabled one beside
  // it hears everything.
  auto& muted = wall.AddComponent<ContactLog>();
  muted.set_enabled(false);

  Steps(80);

  const auto& car_heard = HeardBy(car);
  // Stops the test here if the count is wrong, since the lines below read the first entry.
  ASSERT_EQ(car_heard.size(), static_cast<std::size_t>(GetParam().contacts));
  EXPECT_EQ(car_heard[0].kind, GetParam().kind);
  EXPECT_EQ(car_heard[0].other_tag, "Wall");
  // A shape that is split into pieces still has to be reported as the one collider component.
  EXPECT_EQ(car_heard[0].other_collider, wall.GetComponent<Collider>());
  EXPECT_EQ(car_heard[0].self, car.GetComponent<Collider>());
  // The car's front (0.1 ahead of its centre) has just reached x = 0.
  EXPECT_NEAR(car_heard[0].position.x, -0.1f, 0.03f);

  const auto& wall_heard = HeardBy(wall);
  ASSERT_EQ(wall_heard.size(), car_heard.size());
  EXPECT_EQ(wall_heard[0].kind, GetParam().kind);
  EXPECT_EQ(wall_heard[0].other_tag, "Car");
  EXPECT_EQ(wall_heard[0].other_collider, car.GetComponent<Collider>());
  EXPECT_TRUE(muted.heard.empty());
}

struct RemovalCase {
  const char* name;
  // Called from inside the car's contact handler, so the shape disappears while its own contact is
  // being delivered.
  std::function<void(Scene&, Node& marker)> remove;  // nothing: the shape stays
  int contacts;                                      // enter, stay, leave, enter again
  int bodies;                                        // the marker's goes with its last shape
};

class ShapeRemoval : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

// Kept is the control: it hears both entries and keeps both bodies, which shows that the single
// contact in the other rows is due to the removal.
const RemovalCase kRemovalCases[] = {
    {"Kept", nullptr, 2, 2},
    {"Destroyed", [](Scene& s, Node& m) { s.Destroy(m.GetComponent<Collider>()); }, 1, 1},
    {"Disabled", [](Scene&, Node& m) { m.GetComponent<Collider>()->set_enabled(false); }, 1, 1},
    {"NodeHidden", [](Scene&, Node& m) { m.SetActive(false); }, 1, 1},
    {"NodeDestroyed", [](Scene& s, Node& m) { s.Destroy(&m); }, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Physics, ShapeRemoval, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShapeRemoval, ShapeRemovedByAHandlerNeverReportsAgain) {
  Node& car = Car({-3, 0});
  Node& marker = TriggerBox("Stack", {0, 0});
  if (GetParam().remove)
    car.GetComponent<ContactLog>()->react = [&](const Contact&) { GetParam().remove(scene(), marker); };

  // Ten steps inside the box must give one contact, as only entering counts.
  StepAt(car, {0, 0}, 10);  // in, and staying in over several frames
  StepAt(car, {-3, 0}, 3);  // out
  StepAt(car, {0, 0}, 3);   // in again

  EXPECT_EQ(HeardBy(car).size(), static_cast<std::size_t>(GetParam().contacts));
  // One body left means the car's alone: the marker's body goes even where the marker node itself
  // lives on.
  EXPECT_EQ(world.body_count(), GetParam().bodies);
}

struct SameStepCase {
  const char* name;
  std::function<void(Scene&, Node& car, Node& second)> remove;
};

class SameStepRemoval : public PhysicsTest, public ::testing::WithParamInterface<SameStepCase> {};

const SameStepCase kSameStepCases[] = {
    {"LaterShapeDestroyed",
     [](Scene& s, Node&, Node& second) { s.Destroy(second.GetComponent<Collider>()); }},
    {"LaterNodeDestroyed", [](Scene& s, Node&, Node& second) { s.Destroy(&second); }},
    {"OwnNodeDestroyed", [](Scene& s, Node& car, Node&) { s.Destroy(&car); }},
};

INSTANTIATE_TEST_SUITE_P(Physics, SameStepRemoval, ::testing::ValuesIn(kSameStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SameStepRemoval, ContactOfAShapeRemovedByAnEarlierContactOfTheSameStepIsSkipped) {
  Node& car = Car({-3, 0});
  // This box covers x from -0.8 to 0.2 and the second one -0.2 to 0.8, so the car placed at 0
  // enters both in one step.
  TriggerBox("First", {-0.3f, 0});
  Node& second = TriggerBox("Second", {0.3f, 0});
  car.GetComponent<ContactLog>()->react = [&](const Contact& c) {
    // First was made earlier, so its contact is delivered first and the removal happens while the
    // contact with Second is still waiting.
    if (c.other_node->tag() == "First") GetParam().remove(scene(), car, second);
  };

  StepAt(car, {0, 0});

  // Both nodes still hear the contact that was being delivered, even when the car's node is
  // destroyed in it; nothing of Second may follow.
  EXPECT_EQ(order, (std::vector<std::string>{"Car<-First", "First<-Car"}));
}

struct OrderCase {
  const char* name;
  bool car_made_last;
  Vec3 first_at, second_at;
  std::vector<std::string> order;
};

class ContactOrder : public PhysicsTest, public ::testing::WithParamInterface<OrderCase> {};

// The car is the oldest node here, so it hears each contact before the box does. This must stay
// above kOrderCases, which copies it while the globals are initialised in their order in the file.
const std::vector<std::string> kCarFirst{"Car<-First", "First<-Car", "Car<-Second", "Second<-Car"};
// The first four rows move the boxes around but expect the same list, so the place of a shape must
// not affect the order. Only the last row, with the car made after the boxes, turns each pair
// round.
const OrderCase kOrderCases[] = {
    {"FirstOnTheLeft", false, {-0.3f, 0}, {0.3f, 0}, kCarFirst},
    {"FirstOnTheRight", false, {0.3f, 0}, {-0.3f, 0}, kCarFirst},
    {"FirstAbove", false, {0, 0.3f}, {0, -0.3f}, kCarFirst},
    {"FirstBelow", false, {0, -0.3f}, {0, 0.3f}, kCarFirst},
    {"CarMadeLast", true, {0.3f, 0}, {-0.3f, 0}, {"First<-Car", "Car<-First", "Second<-Car", "Car<-Second"}},
};

INSTANTIATE_TEST_SUITE_P(Physics, ContactOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ContactOrder, ContactsOfOneStepArriveInTheOrderTheShapesWereMade) {
  // The order of creation is what is tested. At x = -5 the car touches nothing until it is moved
  // in one step.
  Node* car = GetParam().car_made_last ? nullptr : &Car({-5, 0});
  TriggerBox("First", GetParam().first_at);
  TriggerBox("Second", GetParam().second_at);
  if (!car) car = &Car({-5, 0});

  StepAt(*car, {0, 0});

  // Both nodes hear a contact, the older shape's node first, before the next one is delivered.
  EXPECT_EQ(order, GetParam().order);
}

struct IdleCase {
  const char* name;
  Vec3 per_step;  // how the game moves the car while it waits
};

class LongIdle : public PhysicsTest, public ::testing::WithParamInterface<IdleCase> {};

const IdleCase kIdleCases[] = {{"Standing", {0, 0}}, {"Creeping", {0.001f, 0}}};

INSTANTIATE_TEST_SUITE_P(Physics, LongIdle, ::testing::ValuesIn(kIdleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LongIdle, BodyMovedOnlyByItsPlaceStillReportsAfterSeconds) {
  Node& car = Car({-3, 0});
  TriggerBox("Stack", {0, 0});
  // Physics engines may put a body that hardly moves to sleep, and 150 steps of 0.02 seconds give
  // it the time. Creeping covers only 0.15, from -3 to -2.85, still well away from the box that
  // begins at -0.5.
  for (int i = 0; i < 150; ++i) StepAt(car, car.position() + GetParam().per_step);  // three seconds

  StepAt(car, {0, 0});

  EXPECT_EQ(HeardBy(car).size(), 1u);
}

TEST_F(PhysicsTest, SolidShapesNeverPushTheBodiesTheGamePlaces) {
  // The car starts inside the block and overlapping its rival, where solid bodies would normally
  // be pushed apart.
  Node& car = Car({0.2f, 0.1f});
  car.set_rotation(Quat::FromZ(30));
  Node& block = Tagged("Finish", {0, 0});
  block.AddComponent<BoxCollider>(Vec3{1, 1});
  Node& other = Car({0.25f, 0.1f}, true, "Rival");

  Steps(100);

  // Compared exactly: the world must not even write back a rounded copy of the place.
  EXPECT_EQ(car.position(), (Vec3{0.2f, 0.1f}));
  EXPECT_EQ(car.rotation(), Quat::FromZ(30));
  EXPECT_EQ(other.position(), (Vec3{0.25f, 0.1f}));
  // All three overlap all along: one contact per pair, never a second one after a push.
  EXPECT_EQ(HeardBy(car).size(), 2u);
  EXPECT_EQ(HeardBy(block).size(), 2u);
  EXPECT_EQ(HeardBy(other).size(), 2u);
}

struct CarPairCase {
  const char* name;
  bool filtered;
  std::size_t contacts;
};

class CarPairs : public PhysicsTest, public ::testing::WithParamInterface<CarPairCase> {};

const CarPairCase kCarPairCases[] = {{"Filtered", true, 0}, {"Unfiltered", false, 1}};

INSTANTIATE_TEST_SUITE_P(Physics, CarPairs, ::testing::ValuesIn(kCarPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CarPairs, CarsDriveThroughEachOtherWithoutPushing) {
  Node& player = Car({-1, 0});
  player.AddComponent<Mover>(Vec3{0.05f, 0});
  Node& rival = Car({0, 0}, true, "Rival");
  if (GetParam().filtered) {
    // The first number is the group the shape is in and the second the groups it meets, here all
    // but its own. The cast is needed because ~ works on int and gives a negative value, which the
    // braces would refuse.
    constexpr CollisionFilter kCars{0x0002, static_cast<std::uint16_t>(~0x0002)};
    player.GetComponent<Collider>()->set_filter(kCars);
    rival.GetComponent<Collider>()->set_filter(kCars);
  }

  // 40 steps of 0.05 take the player from -1 to 1, right through the rival at 0.
  Steps(40);

  EXPECT_EQ(HeardBy(player).size(), GetParam().contacts);
  EXPECT_EQ(HeardBy(rival).size(), GetParam().contacts);
  EXPECT_EQ(rival.position(), (Vec3{0, 0}));
  EXPECT_NEAR(player.position().x, 1.0f, 1e-4f);
}

struct StretchCase {
  const char* name;
  Vec3 scale;
  float turn_degrees;
  Vec3 per_step;  // the car drives from the origin this way
  Vec3 expected;  // where the car is when it meets the piece's edge
};

class StretchedPiece : public PhysicsTest, public ::testing::WithParamInterface<StretchCase> {};

// The expected places are the edge minus the car's reach. Stretched: 1 * 3 - 0.2 = 2.8. Shrunk: 1
// * 0.5 - 0.2 = 0.3. Turned by 90 degrees, the edge at y = 3 comes to x = -3 and is met sideways
// at -3 + 0.1 = -2.9.
const StretchCase kStretchCases[] = {
    // The edge runs across the piece at local y = 1; the car's front is 0.2 ahead (0.1 sideways).
    {"Stretched", {1, 3, 1}, 0, {0, 0.05f}, {0, 2.8f}},
    {"Shrunk", {1, 0.5f, 1}, 0, {0, 0.05f}, {0, 0.3f}},
    {"StretchedAndTurned", {1, 3, 1}, 90, {-0.05f, 0}, {-2.9f, 0}},
};

INSTANTIATE_TEST_SUITE_P(Physics, StretchedPiece, ::testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StretchedPiece, EdgeOfAPieceScaledAfterItWasMadeIsHitWhereItIsDrawn) {
  Node& piece = scene().CreateNode("piece");
  Node& edge = Tagged("Finish", {0, 0});
  edge.SetParent(&piece);
  edge.AddComponent<EdgeCollider>(std::vector<Vec3>{{-1, 1}, {1, 1}});
  // This step lets the world take up the edge at its first size, so the scale set next is a change
  // to a known shape.
  Steps(1);
  // The parent is scaled and turned, not the edge's own node, so the change has to be picked up
  // through the hierarchy. If it were missed, the car driving up would already meet the edge at y
  // = 0.8.
  piece.set_local_scale(GetParam().scale);
  piece.set_local_rotation(Quat::FromZ(GetParam().turn_degrees));
  Node& car = Car({0, 0});
  car.AddComponent<Mover>(GetParam().per_step);

  Steps(100);

  ASSERT_EQ(HeardBy(car).size(), 1u);
  EXPECT_NEAR(HeardBy(car)[0].position.x, GetParam().expected.x, 0.03f);
  EXPECT_NEAR(HeardBy(car)[0].position.y, GetParam().expected.y, 0.03f);
}

// The setup must leave the two nodes without a contact and the change must bring one about,
// although neither node is moved.
struct ChangeCase {
  const char* name;
  bool car_has_shape;
  std::function<void(Node& car, Node& marker)> setup;  // the marker is 1 to the right of the car
  std::function<void(Node& car, Node& marker)> change;
  const char* kind;
};

class ShapeChanges : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

const ChangeCase kChangeCases[] = {
    {"PolygonAddedToABareBody", false,
     [](Node&, Node& m) {
       // Centred on x = 1 and 3 wide, the box covers -0.5 to 2.5 and so already lies over the car,
       // which has no shape yet.
       m.AddComponent<BoxCollider>(Vec3{3, 1}).set_trigger(true);
     },
     [](Node& car, Node&) {
       car.AddComponent<PolygonCollider>(std::vector<Vec3>{{-0.1f, -0.2f}, {0.1f, -0.2f}, {0, 0.2f}});
     },
     "trigger"},
    {"BoxGrown", true,
     [](Node&, Node& m) {
       m.AddComponent<BoxCollider>(Vec3{0.2f, 0.2f});
     },
     [](Node&, Node& m) {
       // The small box began at x = 0.9, clear of the car's side at 0.1; grown to 3 wide it begins
       // at -0.5.
       m.GetComponent<BoxCollider>()->set_size({3, 1});
     },
     "collision"},
    {"BoxOffset", true,
     [](Node&, Node& m) {
       m.AddComponent<BoxCollider>(Vec3{0.2f, 0.2f});
     },
     [](Node&, Node& m) {
       // The offset brings the box from the marker at x = 1 to the car at x = 0.
       m.GetComponent<BoxCollider>()->set_offset({-1, 0});
     },
     "collision"},
    {"BoxMadeATrigger", true,
     [](Node&, Node& m) {
       // The box overlaps the car from the start, but with no group to meet it stays silent.
       m.AddComponent<BoxCollider>(Vec3{3, 1}).set_filter({0x0001, 0x0000});
     },
     [](Node&, Node& m) {
       auto* box = m.GetComponent<BoxCollider>();
       // Two changes between the same two steps must arrive together: one contact, already of the
       // trigger kind.
       box->set_filter({});
       box->set_trigger(true);
     },
     "trigger"},
    {"EdgePointsSet", true, [](Node&, Node& m) { m.AddComponent<EdgeCollider>(); },
     [](Node&, Node& m) {
       // The points are relative to the marker at x = 1, so this line runs through the car at x =
       // 0.
       m.GetComponent<EdgeCollider>()->set_points({{-1, -1}, {-1, 1}});
     },
     "collision"},
    {"CircleGrown", true, [](Node&, Node& m) { m.AddComponent<CircleCollider>(0.1f); },
     [](Node&, Node& m) { m.GetComponent<CircleCollider>()->set_radius(1); }, "collision"},
    // Two static shapes never meet; one of them given a rigid body meets the other.
    {"StaticGivenARigidBody", true,
     [](Node& car, Node& m) {
       // With its rigid body switched off the car counts as static, and the box laid over it gives
       // no contact.
       car.GetComponent<RigidBody>()->set_enabled(false);
       m.AddComponent<BoxCollider>(Vec3{3, 1});
     },
     [](Node&, Node& m) { m.AddComponent<RigidBody>(); }, "collision"},
};

INSTANTIATE_TEST_SUITE_P(Physics, ShapeChanges, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShapeChanges, ChangeMadeBetweenStepsCountsFromTheNextStep) {
  Node& car = Car({0, 0}, GetParam().car_has_shape);
  Node& marker = Tagged("Marker", {1, 0});
  GetParam().setup(car, marker);
  Steps(5);
  // Proves that the setup is quiet; otherwise the contact counted below could be an older one.
  ASSERT_TRUE(HeardBy(car).empty());

  GetParam().change(car, marker);
  Steps(1);

  ASSERT_EQ(HeardBy(car).size(), 1u);
  EXPECT_EQ(HeardBy(car)[0].kind, GetParam().kind);
}

struct BadInputCase {
  const char* name;
  // Gives the node a shape that cannot be used; the node already has its tag and a rigid body.
  std::function<void(Node&)> spoil;
};

class BadInput : public PhysicsTest, public ::testing::WithParamInterface<BadInputCase> {};

const BadInputCase kBadInputCases[] = {
    {"PolygonOnALine",
     [](Node& n) {
       n.AddComponent<PolygonCollider>(std::vector<Vec3>{{0, 0}, {1, 1}, {2, 2}});
     }},
    {"PolygonWithNaN",
     [](Node& n) {
       const float nan = std::numeric_limits<float>::quiet_NaN();
       n.AddComponent<PolygonCollider>(std::vector<Vec3>{{nan, 0}, {1, 0}, {1, 1}});
     }},
    {"FlatBox",
     [](Node& n) {
       n.AddComponent<BoxCollider>(Vec3{1, 0});
     }},
    {"PointCircle", [](Node& n) { n.AddComponent<CircleCollider>(0.0f); }},
    {"SinglePointEdge",
     [](Node& n) {
       n.AddComponent<EdgeCollider>(std::vector<Vec3>{{0, 0}});
     }},
    {"ShapeScaledFlat",
     [](Node& n) {
       // The box itself is fine and becomes flat only through the node's scale, so checking the
       // size alone would not find it.
       n.AddComponent<BoxCollider>(Vec3{1, 1});
       n.set_local_scale({1, 0, 1});
     }},
};

INSTANTIATE_TEST_SUITE_P(Physics, BadInput, ::testing::ValuesIn(kBadInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BadInput, IsNamedOnceAndMeetsNothing) {
  // Set up before the nodes, so a notice given as soon as the shape is added is caught too.
  NoticeCapture capture;
  Node& car = Car({0, 0});
  // Twenty steps of 0.01 keep the car within 0.2 of the bad node, so a usable shape there would be
  // met.
  car.AddComponent<Mover>(Vec3{0.01f, 0});
  Node& bad = Tagged("Bad", {0, 0});
  bad.AddComponent<RigidBody>();
  GetParam().spoil(bad);

  Steps(20);

  const auto& notices = capture.notices();
  // Twenty steps, one notice: the complaint must not come back with every step.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("'Bad'"), std::string::npos) << notices[0];
  EXPECT_TRUE(HeardBy(car).empty());
}

TEST_F(PhysicsTest, BodyAtAPlaceThatIsNotANumberIsNamedOnceAndFollowsWhenPlacedAgain) {
  NoticeCapture capture;
  Node& car = Car({3, 0});
  Node& lost = Car({std::numeric_limits<float>::infinity(), 0}, true, "Lost");
  Steps(5);
  // Puts the lost car right on top of the other one, so the contact expected below proves that its
  // body follows again.
  lost.set_position({3, 0});
  Steps(1);

  const auto& notices = capture.notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("'Lost'"), std::string::npos) << notices[0];
  EXPECT_EQ(HeardBy(car).size(), 1u);
}

}  // namespace
