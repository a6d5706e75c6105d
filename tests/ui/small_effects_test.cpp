// The pulsing label, the drawing-order switch and the line that says progress cannot be kept.
#include <gtest/gtest.h>

#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"
#include "support/platform/notice_capture.h"
#include "support/test_engine.h"
#include "ui/store_notice.h"
#include "ui/text_mesh_dim.h"
#include "ui/trigger_order.h"

namespace small_effects_test {

using platform::Node;

// --- TextMeshDim ------------------------------------------------------------------------------

TEST(PulsingLabel, OpacityFollowsTheCurveAndWrapsOnlyPastOneSecond) {
  test_support::TestEngine t;
  Node& node = t.scene().CreateNode("tap to play");
  auto& label = node.AddComponent<platform::UiText>();
  // Three different colour parts, so the comparison also shows that only the opacity is changed.
  label.tint = platform::Color(0.2f, 0.4f, 0.6f, 1);
  auto& dim = node.AddComponent<Project::UI::TextMeshDim>();
  // Opacity is half the time, so every value of t shows.
  dim.anim = platform::Curve::Linear(0, 0, 2, 1);

  struct Step {
    float t;
    float alpha;
  };
  // At exactly 1 the pulse goes on; the first frame past it still belongs to it.
  const Step steps[] = {{0.25f, 0.125f}, {0.5f, 0.25f},   {0.75f, 0.375f}, {1.0f, 0.5f},
                        {1.25f, 0.625f}, {0.25f, 0.125f}, {0.5f, 0.25f}};
  // The values are binary fractions and add up exactly. After 1.25 the time restarts from zero, so
  // the next step gives 0.25; subtracting a whole second would have given 0.5.
  for (const Step& step : steps) {
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(dim.t(), step.t);
    EXPECT_EQ(label.tint, platform::Color(0.2f, 0.4f, 0.6f, step.alpha)) << step.t;
  }
}

TEST(PulsingLabel, WithoutALabelItSaysSoAndDoesNothing) {
  // Declared before the engine, so it is already capturing when the component is added and runs.
  test_support::NoticeCapture notices;
  test_support::TestEngine t;
  t.scene().CreateNode("empty").AddComponent<Project::UI::TextMeshDim>();
  t.Frames(3);
  // Three frames but one notice: the missing label is reported once, not on every frame.
  EXPECT_EQ(notices.notices().size(), 1u);
}

// --- StoreNotice ------------------------------------------------------------------------------

// A store whose trouble comes and goes, as saving fails and works again.
class TroubledStore : public platform::MemoryPrefStore {
 public:
  // Reads the field at each call, so a test changes the answer by assigning to it between frames.
  std::string Trouble() const override { return trouble; }
  std::string trouble;
};

TEST(StoreNotice, TheLabelSaysWhatTheStoreSaysForAsLongAsItSaysIt) {
  // The store and the services are declared before the engine, which is given a pointer to the
  // store and must not outlive it.
  TroubledStore prefs;
  platform::Services services;
  services.prefs = &prefs;
  test_support::TestEngine t(services);
  Node& node = t.scene().CreateNode("store notice");
  auto& label = node.AddComponent<platform::UiText>();
  node.AddComponent<Project::UI::StoreNotice>();
  for (const char* trouble : {"", "Progress not saved yet; the game keeps trying", ""}) {
    prefs.trouble = trouble;
    // A single frame must be enough for the label to take up a change, in either direction.
    t.Frame();
    EXPECT_EQ(label.text, trouble);
  }
}

// --- TriggerOrder -----------------------------------------------------------------------------

class OrderSwitch : public ::testing::Test {
 protected:
  Node& Add(const char* name, bool active) {
    Node& node = t.scene().CreateNode(name);
    node.SetActive(active);
    return node;
  }

  test_support::TestEngine t;
  // Initialised from the engine's scene, so it has to stay declared after the engine.
  TriggerOrder& order = t.scene().CreateNode("switch").AddComponent<TriggerOrder>();
};

TEST_F(OrderSwitch, HidesTheFirstListThenShowsTheSecond) {
  Node& upper = Add("upper", true);
  Node& lower = Add("lower", false);
  // Placed in both lists to make the order visible: if showing came before hiding, this node would
  // end hidden.
  Node& both = Add("both", true);
  order.list_hide = {&upper, &both};
  order.list_enable = {&lower, &both};
  order.OnTriggleEnable();
  EXPECT_FALSE(upper.active_self());
  EXPECT_TRUE(lower.active_self());
  EXPECT_TRUE(both.active_self()) << "a node in both lists ends shown";
}

TEST_F(OrderSwitch, EmptyListsLeaveEverythingAsItIs) {
  Node& shown = Add("shown", true);
  Node& hidden = Add("hidden", false);
  // With both lists empty this call has nothing to act on. The second call has only a list to
  // show, so the hidden node appears and the other is left alone.
  order.OnTriggleEnable();
  order.list_enable = {&hidden};
  order.OnTriggleEnable();
  EXPECT_TRUE(shown.active_self());
  EXPECT_TRUE(hidden.active_self());
}

TEST_F(OrderSwitch, NodesThatAreGoneAreSkipped) {
  Node& gone = Add("gone", true);
  Node& kept = Add("kept", false);
  // Covers two kinds of missing entry: a node destroyed after it was listed, and a null pointer.
  order.list_hide = {&gone, nullptr};
  // The live node comes after the destroyed one, so it is shown only if the walk goes on past a
  // missing entry.
  order.list_enable = {&gone, &kept};
  t.scene().Destroy(&gone);
  // Lets a frame pass after the destruction; the reference to the destroyed node must not be used
  // from here on.
  t.Frame();
  order.OnTriggleEnable();
  EXPECT_TRUE(kept.active_self());
}

}  // namespace small_effects_test
