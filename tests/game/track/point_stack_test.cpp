/*
 * Checks how a drift piece's point, score label and line are tied together, and how the label
 * answers when its marker is passed. The fixture makes a single piece without a generator; the
 * next frame links it, moving point, label and line under their shared parents. After that a test
 * fires Stack::OnTrigger, directly or from inside a frame through MarkerPasser. A faint label then
 * fades in over several frames, while an opaque one plays its animation. ParseScore, which reads
 * whole numbers from text, is tested on its own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/track/point.h"
#include "game/track/stack.h"
#include "support/game/track_world.h"

using namespace test_support;
using Project::Game::ParseScore;

namespace {

// Passes a score marker from inside a frame, as the car's contact does (a frame step here, so
// that frames shorter than a physics step pass it at once).
class MarkerPasser : public Behaviour {
 public:
  Stack* marker = nullptr;
  void Update() override {
    // The exchange clears the pointer before the call, so the marker is passed once even though
    // Update runs every frame.
    if (marker) std::exchange(marker, nullptr)->OnTrigger();
  }
};

// One drift piece made as the generator makes it: labelled, then linked in the next frame.
class DriftPieceTest : public ::testing::Test {
 protected:
  // In the template, child 1 is the marker, holding the label, which in turn holds the line; child
  // 2 is the point. The text is set before the first frame so that linking finds the number
  // already there.
  Node& MakePiece(Vec3 at, Quat rotation, const char* number = "7") {
    Node& piece = DriftTemplate("L1", 60).Instantiate(w.scene(), at, rotation);
    TextLabel& label = *piece.child(1)->child(0)->GetComponent<TextLabel>();
    label.text = number;
    label.set_color(kFirstColor.WithAlpha(0.2f));
    return piece;
  }
  // Goes through the stack because linking takes the label out of the piece, where child indexes
  // no longer find it.
  static TextLabel& LabelOf(const Stack& stack) { return *stack.text(); }

  TrackWorld w{/*with_generator=*/false};
};

}  // namespace

// The whole text must be the number: leading spaces and trailing letters are refused. One above
// the int32 maximum gives no value and does not wrap.
TEST(ParseScoreTest, AcceptsOnlyWholeDecimalInt32) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 1},
      {"42", 42},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"1.5", std::nullopt},
      {" 1", std::nullopt},
      {"7a", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseScore(text), expected) << '"' << text << '"';
}

TEST_F(DriftPieceTest, LinkingLiftsPointLabelAndLineOutOfTheTurnedPiece) {
  Node& piece = MakePiece({3, 4, 0}, Quat::FromZ(90));
  Node& marker = *piece.child(1);
  Node& label = *marker.child(0);
  Node& line = *label.child(0);
  Node& point_node = *piece.child(2);
  // World positions are noted before linking, since a change of parent must leave them as they
  // are.
  const Vec3 label_at = label.position(), line_at = line.position(), point_at = point_node.position();
  EXPECT_EQ(point_node.parent(), &piece) << "linking waits for the point's first frame";

  w.Frame();
  const Point& point = *point_node.GetComponent<Point>();
  EXPECT_EQ(point.stack(), marker.GetComponent<Stack>());
  EXPECT_EQ(point.GetScore(), 7);
  EXPECT_EQ(marker.GetComponent<Stack>()->GetText(), "7");
  EXPECT_EQ(marker.GetComponent<Stack>()->MultiAngle(), 60);

  EXPECT_EQ(point_node.parent(), w.points);
  EXPECT_LT(Vec3::Distance(point_node.position(), point_at), 1e-5f);
  EXPECT_EQ(label.parent(), w.stacks);
  EXPECT_LT(Vec3::Distance(label.position(), label_at), 1e-5f);
  EXPECT_LT(Quat::Angle(label.rotation(), Quat::Identity()), 0.01f) << "labels stand upright";
  EXPECT_EQ(line.parent(), w.lines);
  EXPECT_LT(Vec3::Distance(line.position(), line_at), 1e-5f);
  EXPECT_LT(Quat::Angle(line.rotation(), Quat::FromZ(90)), 0.01f) << "the line keeps the drift's turn";
  // Sampled where it stood in the piece: the second control point (0, 1) turned by 90 degrees.
  const auto& positions = line.GetComponent<DrawLine>()->postitions();
  ASSERT_FALSE(positions.empty());
  EXPECT_LT(Vec3::Distance(positions[0], line_at), 1e-5f);
  EXPECT_LT(Vec3::Distance(positions[2], line_at + Vec3{-1, 0, 0}), 1e-4f);
  EXPECT_EQ(piece.child_count(), 2) << "exit anchor and marker stay";
}

TEST_F(DriftPieceTest, LineIsDestroyedOnceTheLineParentIsGone) {
  // The line parent has to be gone before the piece links; the assertion makes sure the
  // environment's reference already reads as empty.
  w.scene().Destroy(w.lines);
  w.Frame();
  ASSERT_FALSE(w.env->line_transfrom);

  Node& piece = MakePiece({0, 0, 0}, {});
  Node& label = *piece.child(1)->child(0);
  const Ref<Node> line = label.child(0);
  w.Frame();
  EXPECT_FALSE(line);
  EXPECT_EQ(label.parent(), w.stacks);
  EXPECT_EQ(label.child_count(), 0);
  // With the point moved out, the piece has two children left and index 2 gives null.
  EXPECT_EQ(piece.child(2), nullptr) << "the point still moved away";
  EXPECT_EQ(w.points->child_count(), 1);
}

TEST_F(DriftPieceTest, PassingAnOpaqueLabelPlaysItsTriggerAndLeavesItsColour) {
  Node& piece = MakePiece({0, 0, 0}, {});
  w.Frame();
  Stack& stack = *piece.child(1)->GetComponent<Stack>();
  LabelOf(stack).set_color({0.4f, 0.5f, 0.6f, 1});
  Animator& animator = *LabelOf(stack).node().GetComponent<Animator>();
  // Evaluating with zero time puts the animator into its default state without moving it on, so
  // the change to "played" can be put down to the trigger.
  animator.Evaluate(0);
  ASSERT_EQ(animator.current_state(), "idle");

  stack.OnTrigger();
  animator.Evaluate(0);
  EXPECT_EQ(animator.current_state(), "played");
  w.t.Frames(3);
  EXPECT_EQ(LabelOf(stack).color(), (Color{0.4f, 0.5f, 0.6f, 1}));
}

TEST_F(DriftPieceTest, LabelFadesInOverFourTenthsOfASecondAtAnyFrameRate) {
  for (const int fps : {25, 60, 120}) {
    SCOPED_TRACE(fps);
    const float dt = 1.0f / static_cast<float>(fps);
    // Alpha climbs by 2 * dt a frame from 0.2 to 1, which takes 0.8 / 2 = 0.4 s. At 25 fps that is
    // ten steps of 0.08, at 120 fps 48 smaller ones.
    const int frames = static_cast<int>(std::lround(0.4f / dt));  // 0.4 s, counting the frame of the pass
    Node& piece = MakePiece({0, 0, 0}, {});
    auto& passer = w.scene().CreateNode("car_contact").AddComponent<MarkerPasser>();
    w.t.Frame(dt);
    const Stack& stack = *piece.child(1)->GetComponent<Stack>();
    passer.marker = piece.child(1)->GetComponent<Stack>();

    w.t.Frames(frames - 1, dt);
    EXPECT_LT(LabelOf(stack).color().a, 1.0f);
    // The pass frame already makes the first step, so one frame before the end alpha is one step
    // short: 0.92 at 25 fps.
    EXPECT_NEAR(LabelOf(stack).color().a, 1.0f - 2 * dt, 1e-4f);
    w.t.Frames(2, dt);
    const float alpha = LabelOf(stack).color().a;
    EXPECT_GE(alpha, 1.0f);
    // Rounding may leave alpha just under 1 after the last expected step and cost one more. Alpha
    // is not clamped, so it may end above 1 by up to a step.
    EXPECT_LT(alpha, 1.0f + 2 * dt + 1e-4f);
    w.t.Frames(5, dt);
    EXPECT_EQ(LabelOf(stack).color().a, alpha) << "the fade has ended";
  }
}

TEST_F(DriftPieceTest, FadeWritesItsOwnCopyButStopsOnTheLabelsAlpha) {
  Node& piece = MakePiece({0, 0, 0}, {});
  auto& passer = w.scene().CreateNode("car_contact").AddComponent<MarkerPasser>();
  w.Frame();
  const Stack& stack = *piece.child(1)->GetComponent<Stack>();
  passer.marker = piece.child(1)->GetComponent<Stack>();
  w.Frame();  // the pass: the first step
  LabelOf(stack).set_color({1, 0, 0, 0.3f});
  w.Frame();
  const Color after = LabelOf(stack).color();
  EXPECT_EQ(after.WithAlpha(1), kFirstColor) << "the copy taken at the pass wins";
  // Two steps have run, the pass frame and the one after, giving 0.2 + 2 / 30 = 0.267. The 0.3
  // written in between has no effect.
  EXPECT_NEAR(after.a, 0.2f + 2 * (2 / 60.0f), 1e-4f);
  // The end is read from the label itself: an opaque recolouring ends the fade untouched.
  LabelOf(stack).set_color({1, 0, 0, 1});
  w.t.Frames(2);
  EXPECT_EQ(LabelOf(stack).color(), (Color{1, 0, 0, 1}));
}
