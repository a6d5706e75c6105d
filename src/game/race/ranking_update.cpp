// The ranking's update: measuring every car on its drift line, sorting the rivals, slotting
// the player in among them and writing the places.
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "game/cars/car_ai.h"
#include "game/cars/player_behaviour.h"
#include "game/race/place_label.h"
#include "game/race/ranking.h"
#include "game/support/child_component.h"
#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/ui_text.h"

namespace Project::Game {

using platform::Node;
using platform::Vec3;

namespace {

// How far a car has come: the line it is on, then its nearest point there and how near.
struct Progress {
  int line = 0;
  int look_index = 0;
  float distance = 0;
};

Progress Of(const NPCEntry& entry) {
  return {entry.index_select, entry.distance_look_index, entry.distance};
}

const CarAI* RivalOf(const NPCEntry& entry) {
  const Node* car = entry.transform_object.get();
  return car ? car->GetComponent<CarAI>() : nullptr;
}

// Whether `a` ranks behind `b`. A car that has finished is judged by its line alone. On one
// line a lower point index is further on, and at the same index the nearer car.
bool Behind(const Progress& a, bool a_finished, const Progress& b) {
  if (a_finished || a.line != b.line) return a.line < b.line;
  if (a.look_index != b.look_index) return b.look_index < a.look_index;
  return a.distance > b.distance;
}

bool Finished(const NPCEntry& entry) {
  const CarAI* rival = RivalOf(entry);
  return rival && rival->is_finish();
}

// A crashed rival sinks below every living one; a living rival is never put behind a crashed
// one's stale measure.
bool MustGoBehind(const NPCEntry& a, const NPCEntry& b) {
  if (!a.transform_object) return true;
  if (!b.transform_object) return false;
  return Behind(Of(a), Finished(a), Of(b));
}

// The points of the car's line, or nothing when the line does not exist yet or has no points
// any more.
const std::vector<Vec3>* LinePoints(int line_number) {
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  const Node* lines = environment ? environment->line_transfrom.get() : nullptr;
  const Node* line = lines ? lines->child(line_number) : nullptr;
  const DrawLine* draw = line ? line->GetComponent<DrawLine>() : nullptr;
  if (!draw || draw->postitions().empty()) return nullptr;
  return &draw->postitions();
}

// The point of the car's line nearest to `position` within the search radius (ties go to the
// higher index), or the last point at the radius when none is nearer.
std::optional<std::pair<int, float>> PlaceOnLine(int line_number, Vec3 position) {
  const std::vector<Vec3>* points = LinePoints(line_number);
  if (!points) return std::nullopt;
  int index = static_cast<int>(points->size()) - 1;
  float best = Ranking::kSearchRadius;
  for (int i = index; i >= 0; --i) {
    const float d = Vec3::Distance((*points)[static_cast<std::size_t>(i)], position);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return std::pair{index, best};
}

void Measure(int line_number, Vec3 position, int& look_index, float& distance) {
  if (const auto place = PlaceOnLine(line_number, position)) std::tie(look_index, distance) = *place;
}

}  // namespace

void Ranking::FixedUpdate() {
  if (!is_active_) return;
  time_cd_ += services().time.delta;
  if (time_cd_ < kInterval) return;
  time_cd_ = 0;
  // No update while the screen is held: the places stay still during a drift.
  const platform::Input* input = services().input;
  if (input && input->held()) return;
  UpdateRanking();
}

void Ranking::UpdateRanking() {
  MeasureRivals();
  SortRivals();
  FillRivalBoxes();
  PlacePlayerBox();
  WritePlaces();
}

void Ranking::MeasureRivals() {
  for (NPCEntry& entry : rank_npc_) {
    const CarAI* rival = RivalOf(entry);
    if (!rival) continue;
    entry.index_select = rival->current_score();
    Measure(entry.index_select, rival->node().position(), entry.distance_look_index, entry.distance);
  }
}

void Ranking::SortRivals() {
  // An exchange sort, kept as it is: the order rule consults only one side's finish flag, so
  // it is no strict weak ordering and the result may depend on the order before the sort.
  for (std::size_t i = 0; i < rank_npc_.size(); ++i)
    for (std::size_t j = i + 1; j < rank_npc_.size(); ++j)
      if (MustGoBehind(rank_npc_[i], rank_npc_[j])) std::swap(rank_npc_[i], rank_npc_[j]);
}

void Ranking::FillRivalBoxes() {
  // The rival boxes stay where they are; only their contents follow the order.
  std::size_t n = 0;
  for (Node* box : node().children()) {
    if (box == player_rank_box.get()) continue;
    if (n >= rank_npc_.size()) break;
    const NPCEntry& entry = rank_npc_[n++];
    SetRankBox(*box, entry._sprite, entry._name, kRivalImageHeight);
  }
}

void Ranking::PlacePlayerBox() {
  if (const PlayerBehaviour* car = player_.get()) {
    player_index_select_ = car->current_score();
    Measure(player_index_select_, car->node().position(), player_distance_look_index_, player_distance_);
  }
  const Progress me{player_index_select_, player_distance_look_index_, player_distance_};
  std::size_t slot = rank_npc_.size();
  for (std::size_t i = 0; i < rank_npc_.size(); ++i) {
    const NPCEntry& entry = rank_npc_[i];
    if (!entry.transform_object || Behind(Of(entry), Finished(entry), me)) {
      slot = i;
      break;
    }
  }
  player_slot_ = static_cast<int>(slot);
  if (player_rank_box) player_rank_box->SetSiblingIndex(player_slot_);
}

int Ranking::CrashShare() {
  // Measured where the car crashed, not where the last update saw it.
  if (const PlayerBehaviour* car = player_.get()) {
    player_index_select_ = car->current_score();
    Measure(player_index_select_, car->node().position(), player_distance_look_index_, player_distance_);
  }
  const std::vector<Vec3>* points = LinePoints(player_index_select_);
  return CompletedShare(player_index_select_, player_distance_look_index_,
                        points ? static_cast<int>(points->size()) : 0);
}

void Ranking::WritePlaces() {
  const int player_index = player_rank_box ? player_rank_box->sibling_index() : -1;
  const int count = node().child_count();
  for (int i = 0; i < count; ++i) {
    Node* box = node().child(i);
    const int place = i + 1;
    if (auto* label = ChildComponent<platform::UiText>(box, {0})) label->text = PlaceLabel(place);
    // The board shows the first three places, the player and every box between them.
    box->SetActive(place < 4 || i <= player_index);
  }
}

}  // namespace Project::Game
