#pragma once
// A drift piece's score marker: the trigger the car passes in the drift. Its score label shows
// the drift number, which is the score a car takes when it passes; `multiAngle` is the turn
// the piece makes, which the car adds to the heading it straightens to.
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class TextLabel;
}  // namespace platform

namespace Project::Game {

// A score label's text as a drift number; absent when the text is not a decimal int32.
std::optional<int> ParseScore(std::string_view text);

class Stack : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set per drift template: the piece's turn in degrees about z.
  float multiAngle = 0;

  float MultiAngle() const { return multiAngle; }
  // The score label's text; empty before the label is found or once it is gone.
  std::string GetText() const;
  // The score label, found by SetParent; absent before that and once it is destroyed.
  platform::TextLabel* text() const { return text_.get(); }

  // Finds the label on child 0 and lifts the label and its smoothed line out of the piece
  // into the environment's shared parents. Called by the drift point before its first frame.
  void SetParent();
  // The car has passed the marker: the label plays "is_trigger" and fades in.
  void OnTrigger();

 private:
  platform::Routine ChangeColorText();

  platform::Ref<platform::TextLabel> text_;
};

}  // namespace Project::Game
