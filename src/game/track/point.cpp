/*
 * Takes a new drift point and its score marker's label out of their piece, then serves the score
 * by parsing that label's text.
 */
#include "game/track/point.h"

#include "game/track/enviroment_behaviour.h"
#include "game/track/stack.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"

namespace Project::Game {

std::optional<int> Point::GetScore() const {
  if (!stack_) return std::nullopt;
  return ParseScore(stack_->GetText());
}

void Point::Start() {
  // The marker has to be found first: moving the point to its new parent cuts the way to it
  // through node().parent().
  const platform::Node* piece = node().parent();
  const platform::Node* marker = piece ? piece->child(1) : nullptr;
  stack_ = marker ? marker->GetComponent<Stack>() : nullptr;
  if (stack_) {
    stack_->SetParent();
  } else {
    platform::LogNotice("drift point '" + node().name() + "' has no score marker on child 1 of its piece");
  }
  if (const EnviromentBehaviour* environment = EnviromentBehaviour::instance())
    node().SetParent(environment->points_transform.get(), true);
}

}  // namespace Project::Game
