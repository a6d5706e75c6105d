#pragma once
// Gems are spent on a second press: the first press on a buying button turns it into its
// question ("Buy for 300?", the price as the button shows it), the second buys. The question is
// the button's child named "Ask", whose text says where the price goes ("{0}"); while it shows,
// the button's other faces are hidden. A button without one buys at the first press. One
// question at a time: another press in the garage, or closing it, puts it away unanswered.
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace Project::UI {

class SpendQuestion {
 public:
  static constexpr const char* kFaceName = "Ask";

  // True when the press on `button` is the one that buys: it has no question, or its question
  // was showing (and is put away). Otherwise it now asks, with `price` in its question.
  bool Answers(platform::Node& button, const std::string& price);
  // Back to the button's own faces, unanswered.
  void PutAway();
  // The button whose question shows, or null.
  platform::Node* asking() const { return button_.get(); }

 private:
  platform::Ref<platform::Node> button_;
  std::vector<platform::Ref<platform::Node>> hidden_;  // the faces the question covers
  std::string wording_;                                // its text before the price went in
};

}  // namespace Project::UI
