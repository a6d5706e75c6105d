#include "game/race/spawn_npc.h"

#include <cmath>
#include <string>

#include "game/cars/car_ai.h"
#include "game/cars/player_behaviour.h"
#include "game/race/npc_entry.h"
#include "game/race/ranking.h"
#include "game/support/child_component.h"
#include "game/support/scene_random.h"
#include "game/track/path.h"
#include "game/track/stack.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace Project::Game {

using platform::Node;
using platform::Vec3;

namespace {

// A bold letter of the labels' font is at most this wide, in font sizes: a label's box is as wide
// as its name may be, so a box clear of the controls is a name clear of them.
constexpr float kLetterWidth = 0.68f;
constexpr float kLabelBoxHeight = 50;
// A plate behind each name, which reads on the road and on the grass alike.
constexpr platform::Color kLabelPlate{0.07f, 0.08f, 0.11f, 0.8f};
// A name slides along its car, by this many pixels at a time and at most half a car's length
// (in world units) either way, to be clear of the menu's controls.
constexpr float kSlideStep = 4;
constexpr float kSlideReach = 0.45f;

bool Overlap(platform::ScreenRect a, platform::ScreenRect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The approach margin of a rival's first drift, from where it stands across the grid: the
// side of the first turn decides whether standing right of centre makes it cut in or wait.
float FirstMargin(float grid_x, float first_turn) {
  const float margin = platform::Clamp(grid_x, -0.1f, 0.3f);
  return first_turn > 0 ? margin : -margin;
}

std::string NotThePlayersName(const std::vector<platform::Template>& rivals) {
  for (const auto& rival : rivals)
    if (rival.name() == kPlayerName)
      return std::string("a rival must not be named \"") + kPlayerName + "\": that name is the player's";
  return "";
}

}  // namespace

thread_local platform::Ref<SpawnNPC> SpawnNPC::instance_;

void SpawnNPC::Awake() {
  instance_ = this;
}

void SpawnNPC::Spawn() {
  if (Path* path = Path::instance()) path->set_isCoop(true);
  DestroyRivals();
  if (!platform::Camera::main(scene()))
    platform::LogNotice("there is no main camera: the rivals' name labels stand at their world positions");

  std::vector<const platform::Template*> unused;
  for (const platform::Template& car : npc)
    if (car) unused.push_back(&car);
  if (spawn_pos.size() > unused.size())
    platform::LogNotice("the starting grid has " + std::to_string(spawn_pos.size()) +
                        " places but there are " + std::to_string(unused.size()) +
                        " rival cars; only those take part");

  PlacePlayerMarker();
  const float first_turn = FirstDriftTurn();
  ++sets_placed_;
  platform::Random& random = RivalRandom(*this);
  for (const Vec3& grid_position : spawn_pos) {
    if (unused.empty()) break;
    const int k = random.Range(0, static_cast<int>(unused.size()));
    const platform::Template& chosen = *unused[static_cast<std::size_t>(k)];
    Node& rival = chosen.Instantiate(scene(), grid_position, platform::Quat::Identity(), &node());
    rival.set_name(chosen.name());
    if (auto* renderer = rival.GetComponent<platform::SpriteRenderer>()) renderer->material = npc_material;
    unused.erase(unused.begin() + k);
    if (auto* car = rival.GetComponent<CarAI>()) car->set_acc(FirstMargin(grid_position.x, first_turn));
    AddNameLabel(rival.name(), grid_position);
  }
}

void SpawnNPC::Clear() {
  if (Path* path = Path::instance()) path->set_isCoop(false);
  DestroyRivals();
  if (rank) rank->OnClear();
  if (name_group)
    for (Node* label : name_group->children()) scene().Destroy(label);
}

void SpawnNPC::OnActive() {
  const Path* path = Path::instance();
  if (path && path->isCoop()) {
    if (rank) {
      rank->OnRanking();
      if (Node* board = rank->node().parent())
        if (Node* shown = board->child(1)) shown->SetActive(true);
      rank->set_isActive(true);
    } else {
      platform::LogNotice("the race starts without a live ranking: the rival spawner has none");
    }
    for (Node* rival : node().children())
      if (auto* car = rival->GetComponent<CarAI>()) car->set_isActive(true);
    if (player_ring) player_ring->SetActive(true);
  }
  if (name_group) scene().Destroy(name_group.get());
}

void SpawnNPC::CdRank() {
  if (rank) rank->set_time_cd(0);
}

void SpawnNPC::SetRivalSpeed(float speed) {
  for (Node* rival : node().children())
    if (auto* car = rival->GetComponent<CarAI>()) car->SetSpeed(speed);
}

float SpawnNPC::FirstDriftTurn() const {
  // Child 1 of the generator is the first drift piece, and its child 1 the score marker.
  const Path* path = Path::instance();
  const Stack* marker = path ? ChildComponent<Stack>(&path->node(), {1, 1}) : nullptr;
  if (!marker) {
    platform::LogNotice(
        "the track's first drift piece has no score marker; the rivals' first margins take its turn as 0");
    return 0;
  }
  return marker->MultiAngle();
}

Vec3 SpawnNPC::ScreenPoint(Vec3 world) const {
  const platform::Camera* camera = platform::Camera::main(scene());
  if (!camera) return world;
  const platform::Vec2 screen = camera->WorldToScreen(world);
  return {screen.x, screen.y, 0};
}

void SpawnNPC::PlacePlayerMarker() {
  const PlayerBehaviour* player = PlayerBehaviour::instance();
  if (!select_anim || !name_group || !player) return;
  select_anim.Instantiate(scene(), ScreenPoint(player->node().position() + Vec3{0, kMarkerHeight, 0}),
                          platform::Quat::Identity(), name_group.get());
}

void SpawnNPC::AddNameLabel(const std::string& name, Vec3 grid_position) {
  if (!name_group) return;
  Node& label = scene().CreateNode(kLabelName);
  label.SetParent(name_group.get(), true);
  // In the canvas's units, as every other text, so a name reads the same on every screen; at the
  // world's scale it would be as many device pixels, a third of its size on a phone.
  label.set_local_scale({1, 1, 1});
  auto& text = label.AddComponent<platform::UiText>();
  text.font_size = kLabelFontSize;
  text.backdrop = kLabelPlate;
  const platform::Vec2 size{kLabelFontSize * kLetterWidth * static_cast<float>(name.size() + 1),
                            kLabelBoxHeight};
  label.AddComponent<platform::RectTransform>().size = size;
  text.text = name;
  // Cars side by side are narrower than their names, and the rows ahead and behind the player lie
  // under the menu's card and its PLAY button: a rival off the middle is named beside its car, on
  // the far side from the middle, level with it; one in the middle above it.
  const float side = grid_position.x < 0 ? -1.0f : grid_position.x > 0 ? 1.0f : 0.0f;
  if (side == 0) {
    text.align = platform::TextAlign::kCenter;
    label.set_position(ScreenPoint(grid_position + Vec3{0, kLabelHeight, 0}));
    return;
  }
  text.align = side < 0 ? platform::TextAlign::kRight : platform::TextAlign::kLeft;
  const float scale = std::abs(name_group->lossy_scale().x);
  const Vec3 edge = ScreenPoint(grid_position + Vec3{side * kLabelBeside, 0, 0});
  const Vec3 beside = edge + Vec3{side * size.x * scale / 2, 0, 0};
  const float reach = ScreenPoint(grid_position + Vec3{0, kSlideReach, 0}).y - ScreenPoint(grid_position).y;
  label.set_position(ClearOfControls(beside, size * scale, reach));
}

Vec3 SpawnNPC::ClearOfControls(Vec3 at, platform::Vec2 size, float reach) const {
  platform::UiSystem* ui = services().ui;
  if (!ui) return at;
  const std::vector<platform::Selectable*>& controls = ui->FocusableControls();
  const auto clear = [&](float dy) {
    const platform::ScreenRect box{at.x - size.x / 2, at.y + dy - size.y / 2, size.x, size.y};
    for (const platform::Selectable* control : controls)
      if (const auto* rect = control->node().GetComponent<platform::RectTransform>();
          rect && Overlap(box, rect->screen_rect()))
        return false;
    return true;
  };
  // The nearest clear place, up or down; where none is, level with the car.
  const int steps = static_cast<int>(reach / kSlideStep);
  for (int step = 0; step <= steps; ++step) {
    const float dy = static_cast<float>(step) * kSlideStep;
    if (clear(dy)) return at + Vec3{0, dy, 0};
    if (clear(-dy)) return at - Vec3{0, dy, 0};
  }
  return at;
}

void SpawnNPC::DestroyRivals() {
  for (Node* rival : node().children()) scene().Destroy(rival);
}

void SpawnNPC::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<SpawnNPC>("SpawnNPC")
      .Field("rank", &SpawnNPC::rank, Required)
      .Field("npc_material", &SpawnNPC::npc_material)
      .Field("npc", &SpawnNPC::npc, Required, NotThePlayersName)
      .Field("spawn_pos", &SpawnNPC::spawn_pos, Required)
      .Field("name_group", &SpawnNPC::name_group, Required)
      .Field("select_anim", &SpawnNPC::select_anim, Required)
      .Field("player_ring", &SpawnNPC::player_ring);
}

}  // namespace Project::Game
