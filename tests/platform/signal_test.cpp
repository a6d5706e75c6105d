/*
 * Checks when a signal's handlers run: in order of connection, up to the end of their owner's
 * destruction, from the next emit when connected during one, and nested when a handler emits
 * again. Each handler belongs to a Listener on its own node and writes to the shared heard log, so
 * one comparison shows both the order and the number of calls.
 */
#include "platform/scene/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "support/test_engine.h"

namespace {

using platform::Signal;
using test_support::TestEngine;

class Listener : public platform::Behaviour {};

class SignalTest : public ::testing::Test {
 protected:
  Listener& AddListener(const std::string& name) {
    return t.scene().CreateNode(name).AddComponent<Listener>();
  }
  // Signals are locals of the tests, so they are gone before this engine and its listeners are.
  TestEngine t;
  std::vector<std::string> heard;
};

TEST_F(SignalTest, HandlersHearEachEmitInTheOrderTheyConnected) {
  Signal<int> passed;
  passed.Connect(AddListener("menu"), [&](int n) { heard.push_back("menu " + std::to_string(n)); });
  passed.Connect(AddListener("sound"), [&](int n) { heard.push_back("sound " + std::to_string(n)); });
  passed.Emit(1);
  passed.Emit(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"menu 1", "sound 1", "menu 2", "sound 2"}));
}

TEST_F(SignalTest, AnOwnerHearsUntilItsDestructionTakesEffect) {
  Signal<> gem;
  Listener& counter = AddListener("counter");
  gem.Connect(counter, [&] { heard.push_back("gem"); });
  t.scene().Destroy(&counter.node());
  gem.Emit();  // still in the frame it was destroyed in
  t.Frame();
  gem.Emit();
  EXPECT_EQ(heard, std::vector<std::string>{"gem"});
  EXPECT_EQ(gem.listeners(), 0u);
}

TEST_F(SignalTest, AHandlerConnectedDuringAnEmitHearsFromTheNextOne) {
  Signal<> news;
  Listener& late = AddListener("late");
  news.Connect(AddListener("first"), [&] {
    heard.push_back("first");
    // The count is 1 during the first emit alone, so late is connected once and not again on the
    // second.
    if (news.listeners() == 1) news.Connect(late, [&] { heard.push_back("late"); });
  });
  news.Emit();
  news.Emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(SignalTest, AHandlerMayEmitAgain) {
  Signal<int> countdown;
  countdown.Connect(AddListener("echo"), [&](int n) {
    heard.push_back(std::to_string(n));
    // The number is logged before the nested emit, which gives 2, 1, 0; at 0 the recursion stops.
    if (n > 0) countdown.Emit(n - 1);
  });
  countdown.Emit(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"2", "1", "0"}));
}

}  // namespace
