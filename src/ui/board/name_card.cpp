/*
 * Runs the name card on top of the input's text entry. Open starts the typing with the name kept
 * so far, Update copies the typed text to the card each frame and passes on a cancel or an enter,
 * and Accept and Cancel close the card through Finish. Whether the card is open is read from its
 * node, and on a closed card both do nothing.
 */
#include "ui/board/name_card.h"

#include <cmath>

#include "game/progress/progress.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/text/display_name.h"
#include "platform/text/rich_text.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {
namespace {

constexpr const char* kRefused = "The board cannot show that name: ";
constexpr double kBlinkSeconds = 0.5;

}  // namespace

void NameCard::Awake() {
  // Kept before a refusal can overwrite the note, so that Open can put the rule back.
  if (note) rule_ = note->text;
}

platform::TextEntry* NameCard::entry() const {
  platform::Input* input = services().input;
  return input ? &input->text_entry() : nullptr;
}

bool NameCard::is_open() const {
  return node().active_self();
}

void NameCard::Open() {
  node().SetActive(true);
  if (note) note->text = rule_;
  blink_ = 0;
  if (platform::TextEntry* typing = entry())
    typing->Open(Game::Progress::Of(*this).player_name(), platform::kDisplayNameMaxCharacters);
}

void NameCard::Update() {
  platform::TextEntry* typing = entry();
  if (!typing || !typing->open()) return;
  // A blink cycle lasts 1 second: at 1.3 the remainder 0.3 is below 0.5 and the caret shows, at
  // 1.7 it is 0.7 and a space stands there instead.
  blink_ += services().time.real_delta;
  // A caret where the next character goes, blinking.
  const bool caret = std::fmod(blink_, 2 * kBlinkSeconds) < kBlinkSeconds;
  if (field) field->text = platform::PlainText(typing->text()) + (caret ? "|" : " ");
  if (typing->cancelled())
    Cancel();
  else if (typing->entered())
    Accept();
}

void NameCard::Accept() {
  platform::TextEntry* typing = entry();
  if (!typing || !is_open()) return;
  const std::string name = typing->text();
  const std::string problem = platform::DisplayNameProblem(name);
  // An empty problem means the name will do.
  if (!problem.empty()) {
    if (note) note->text = kRefused + problem;
    // The line stays to mend; Enter counts again from here.
    typing->Open(name, platform::kDisplayNameMaxCharacters);
    return;
  }
  Game::Progress::Of(*this).SetPlayerName(name);
  Finish();
}

void NameCard::Cancel() {
  if (is_open()) Finish();
}

void NameCard::Finish() {
  if (platform::TextEntry* typing = entry()) typing->Close();
  node().SetActive(false);
}

void NameCard::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<NameCard>("NameCard").Field("field", &NameCard::field).Field("note", &NameCard::note);
}

}  // namespace Project::UI
