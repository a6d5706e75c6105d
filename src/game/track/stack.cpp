#include "game/track/stack.h"

#include <charconv>
#include <cstdint>

#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/render/text_label.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

std::optional<int> ParseScore(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

std::string Stack::GetText() const {
  return text_ ? text_->text : std::string();
}

void Stack::SetParent() {
  platform::Node* label = node().child(0);
  text_ = label ? label->GetComponent<platform::TextLabel>() : nullptr;
  if (!text_) {
    platform::LogNotice("score marker '" + node().name() + "' has no text label on its child 0");
    return;
  }
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  if (!environment) {
    platform::LogNotice("score marker '" + node().name() + "' finds no environment to move its label to");
    return;
  }
  // Decided before the line is touched: once the run has started in solo mode the lines are gone.
  platform::Node* lines = environment->line_transfrom.get();
  const bool keep_lines = lines && !lines->destroying();
  if (platform::Node* line = label->child(0)) {
    if (keep_lines) {
      if (auto* draw = line->GetComponent<DrawLine>()) draw->DrawSmooth();
      line->SetParent(lines, true);
    } else {
      scene().Destroy(line);
    }
  }
  label->SetParent(environment->stacks_transform.get(), true);
  // Labels stand upright whichever way the drift turns; the line kept the drift's turn above.
  label->set_rotation(platform::Quat::Identity());
}

void Stack::OnTrigger() {
  if (!text_) return;
  if (auto* animator = text_->node().GetComponent<platform::Animator>()) animator->SetTrigger("is_trigger");
  StartRoutine(ChangeColorText());
}

platform::Routine Stack::ChangeColorText() {
  // The label's own alpha decides the end, but the value written comes from this copy, so a
  // recolouring during the fade is overwritten on the next step.
  platform::Color color = text_->color();
  while (text_ && text_->color().a < 1) {
    color.a += 2 * scene().time().frame_delta;
    text_->set_color(color);
    co_await platform::NextFrame{};
  }
}

void Stack::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<Stack>("Stack").Field("multiAngle", &Stack::multiAngle);
}

}  // namespace Project::Game
