#pragma once
// The card where the player types the name the board shows (opened from the settings' name
// button): at most 16 printable characters, as the score service takes them, kept in the player's
// progress. The keyboard types through the input's text entry (on a phone's page, a text box
// over the canvas); OK or Enter keeps the name, CANCEL, Escape or the back gesture leaves it as it
// was.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class TextEntry;
class UiText;
}  // namespace platform

namespace Project::UI {

class NameCard : public platform::Behaviour {
 public:
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set content.
  platform::Ref<platform::UiText> field;  // the name as typed
  platform::Ref<platform::UiText> note;   // the rule, or what is wrong with the name typed

  void Open();
  void Accept();
  void Cancel();
  bool is_open() const;

  void Awake() override;
  void Update() override;

 private:
  platform::TextEntry* entry() const;
  void Finish();

  std::string rule_;  // the note as the content writes it
  double blink_ = 0;
};

}  // namespace Project::UI
