// The ranking's boxes: built when the race starts, removed when race mode is switched off; and
// the end of the race, told to the result panels.
#include "game/race/ranking.h"

#include <algorithm>
#include <vector>

#include "game/cars/player_behaviour.h"
#include "game/race/spawn_npc.h"
#include "game/support/child_component.h"
#include "game/support/fit_to_height.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_text.h"

namespace Project::Game {

using platform::Node;

namespace {

// A race is its eleven drifts and the run from the last one to the finish line.
constexpr int kStretchesPerRace = 12;

std::shared_ptr<platform::Sprite> CarSprite(const Node* car) {
  const auto* renderer = car ? car->GetComponent<platform::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sprite : nullptr;
}

}  // namespace

void Ranking::SetRankBox(Node& box, const std::shared_ptr<platform::Sprite>& sprite, const std::string& name,
                         float width) {
  Node* picture = box.child(1);
  if (auto* image = picture ? picture->GetComponent<platform::Image>() : nullptr) image->sprite = sprite;
  FitToHeight(picture, sprite.get(), width);
  if (auto* label = ChildComponent<platform::UiText>(&box, {2})) label->text = name;
}

void Ranking::RemoveRivalBoxes() {
  std::vector<Node*> rival_boxes;
  for (Node* box : node().children())
    if (box != player_rank_box.get()) rival_boxes.push_back(box);
  // Taken out at once, so that the places count only the boxes that stay.
  for (Node* box : rival_boxes) {
    box->SetParent(nullptr, false);
    scene().Destroy(box);
  }
}

void Ranking::OnClear() {
  if (player_rank_box) player_rank_box->SetActive(false);
  RemoveRivalBoxes();
}

void Ranking::OnRanking() {
  RemoveRivalBoxes();
  player_ = PlayerBehaviour::instance();
  npcs_ = SpawnNPC::instance();
  rank_npc_.clear();
  if (!npc_rank_box) platform::LogNotice("the ranking has no rank box template; the rivals get no boxes");
  if (npcs_) {
    for (Node* rival : npcs_->node().children()) {
      // A set of rivals replaced in this frame is still listed until the frame ends.
      if (rival->destroying()) continue;
      NPCEntry& entry = rank_npc_.emplace_back();
      entry.transform_object = rival;
      entry._sprite = CarSprite(rival);
      entry._name = rival->name();
      if (npc_rank_box)
        SetRankBox(npc_rank_box.Instantiate(scene(), &node()), entry._sprite, entry._name, kRivalImageHeight);
    }
  }
  player_sprite_ = CarSprite(player_ ? &player_->node() : nullptr);
  player_slot_ = std::min(kPlayerStartIndex, static_cast<int>(rank_npc_.size()));
  completed_share_.reset();
  if (player_rank_box) {
    player_rank_box->SetActive(true);
    SetRankBox(*player_rank_box, player_sprite_, kPlayerName, kPlayerImageHeight);
    player_rank_box->SetSiblingIndex(player_slot_);
  }
  for (Node* box : node().children())
    if (auto* place = ChildComponent<platform::UiText>(box, {0})) place->text = kNoPlace;
}

void Ranking::HideBoard() {
  if (Node* board = node().parent()) board->SetActive(false);
}

std::vector<RankedCar> Ranking::ShownOrder() const {
  std::vector<RankedCar> order;
  order.reserve(rank_npc_.size() + 1);
  for (const NPCEntry& entry : rank_npc_) order.push_back({entry._sprite, entry._name});
  const auto slot = static_cast<std::size_t>(std::clamp(player_slot_, 0, static_cast<int>(order.size())));
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(slot), RankedCar{player_sprite_, kPlayerName});
  return order;
}

void Ranking::FinishResult() {
  if (finished.listeners() == 0)
    platform::LogNotice("the race is finished but there is no result panel to show it");
  finished.Emit(ShownOrder());
  HideBoard();
}

int Ranking::CompletedShare(int markers, int look_index, int points) {
  // A line's points run from its marker (index 0) back to the road before the drift, so the
  // part of the line behind the car grows as the index falls.
  const float through_line =
      points > 1
          ? platform::Clamp01(static_cast<float>(points - 1 - look_index) / static_cast<float>(points - 1))
          : 0.0f;
  const float share = (static_cast<float>(markers) + through_line) / kStretchesPerRace * 100.0f;
  // Only a car that crossed the finish line has done the whole course.
  return platform::Clamp(platform::TruncToInt(share), 0, 99);
}

void Ranking::OverResult() {
  HideBoard();
  completed_share_ = CrashShare();
  if (over.listeners() == 0) platform::LogNotice("the race is over but there is no result panel to show it");
  over.Emit(*completed_share_);
}

void Ranking::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<Ranking>("Ranking")
      .Field("npc_rank_box", &Ranking::npc_rank_box, platform::Required)
      .Field("player_rank_box", &Ranking::player_rank_box, platform::Required);
}

}  // namespace Project::Game
