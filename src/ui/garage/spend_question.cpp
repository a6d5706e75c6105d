/*
 * Swaps a button's visible children for its question and back again. A press first puts away
 * whatever question is showing, then either counts as the answer or opens the question on the
 * pressed button. The covered faces and the original wording are held only for that one button.
 */
#include "ui/garage/spend_question.h"

#include "platform/ui/ui_text.h"

namespace Project::UI {
namespace {

platform::Node* QuestionFace(platform::Node& button) {
  for (platform::Node* child : button.children())
    if (child->name() == SpendQuestion::kFaceName) return child;
  return nullptr;
}

// The question's wording with the price where it says "{0}".
std::string Worded(std::string wording, const std::string& price) {
  if (const auto at = wording.find("{0}"); at != std::string::npos) wording.replace(at, 3, price);
  return wording;
}

}  // namespace

bool SpendQuestion::Answers(platform::Node& button, const std::string& price) {
  // Compared before PutAway, which clears button_; after it, a second press would look like a
  // first.
  const bool answered = button_.get() == &button;
  PutAway();
  platform::Node* face = QuestionFace(button);
  if (answered || !face) return true;
  button_ = &button;
  for (platform::Node* child : button.children())
    if (child != face && child->active_self()) {
      // Faces already hidden are not recorded, so PutAway does not switch them on.
      hidden_.emplace_back(child);
      child->SetActive(false);
    }
  face->SetActive(true);
  if (auto* text = face->GetComponent<platform::UiText>()) {
    wording_ = text->text;
    text->text = Worded(wording_, price);
  }
  return false;
}

void SpendQuestion::PutAway() {
  platform::Node* button = button_.get();
  button_.reset();
  for (const platform::Ref<platform::Node>& face : hidden_)
    if (face) face->SetActive(true);
  hidden_.clear();
  platform::Node* face = button ? QuestionFace(*button) : nullptr;
  if (!face) return;
  face->SetActive(false);
  if (auto* text = face->GetComponent<platform::UiText>()) text->text = wording_;
}

}  // namespace Project::UI
