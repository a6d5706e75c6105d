// The drawing-order switch along the road.
#include "ui/hud/trigger_order.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/test_engine.h"

namespace {

using platform::Node;

class OrderSwitch : public ::testing::Test {
 protected:
  Node& Add(const char* name, bool active) {
    Node& node = t.scene().CreateNode(name);
    node.SetActive(active);
    return node;
  }

  test_support::TestEngine t;
  // Built from t's scene, so it must stay declared after t: members are initialised in declaration
  // order.
  TriggerOrder& order = t.scene().CreateNode("switch").AddComponent<TriggerOrder>();
};

TEST_F(OrderSwitch, HidesTheFirstListThenShowsTheSecond) {
  Node& upper = Add("upper", true);
  Node& lower = Add("lower", false);
  Node& both = Add("both", true);
  order.list_hide = {&upper, &both};
  order.list_enable = {&lower, &both};
  // The hiding pass has to run first; the other way round, the node in both lists would end
  // hidden.
  order.OnTriggleEnable();
  EXPECT_FALSE(upper.active_self());
  EXPECT_TRUE(lower.active_self());
  EXPECT_TRUE(both.active_self()) << "a node in both lists ends shown";
}

TEST_F(OrderSwitch, EmptyListsLeaveEverythingAsItIs) {
  Node& shown = Add("shown", true);
  Node& hidden = Add("hidden", false);
  order.OnTriggleEnable();
  order.list_enable = {&hidden};
  // The first call had two empty lists; this one has only something to show, so the other node
  // must stay active through both.
  order.OnTriggleEnable();
  EXPECT_TRUE(shown.active_self());
  EXPECT_TRUE(hidden.active_self());
}

TEST_F(OrderSwitch, NodesThatAreGoneAreSkipped) {
  Node& gone = Add("gone", true);
  Node& kept = Add("kept", false);
  order.list_hide = {&gone, nullptr};
  order.list_enable = {&gone, &kept};
  t.scene().Destroy(&gone);
  t.Frame();
  // The lists still name the destroyed node. The kept node comes after it, so its showing proves
  // that the pass goes on past a dead entry.
  order.OnTriggleEnable();
  EXPECT_TRUE(kept.active_self());
}

}  // namespace
