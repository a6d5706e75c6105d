/*
 * Builds a small race by hand and gives tests ways to feed events into it and read the rank boxes
 * back. The constructor lays the nodes step by step, and later steps use pointers that earlier
 * ones stored in the fixture. Tests then create points, lines, markers and rivals; contacts are
 * made as plain values and handed straight to a car's trigger handler, so no physics step is
 * needed to pass a marker. The box readers walk the ranking's children by fixed index, so the
 * order in which child nodes are created is part of the contract.
 */
#include "race_scene.h"

#include <SDL.h>

#include "game/track/point.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace test_support {

using platform::Template;
using platform::UiText;

// SDL zero-fills a new surface, so the picture is fully transparent and only its size matters: 40
// x 80 pixels at 100 per unit is 0.4 x 0.8 units.
std::shared_ptr<platform::Sprite> MakeSprite(const std::string& name, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  return std::make_shared<platform::Sprite>(name, surface, 100);
}

// Creation order fixes the indices: BoxPlaces reads child 0 and BoxNames child 2, so a node added
// before "name" would shift what they find.
Node& MakeRankBox(platform::Scene& scene, const std::string& name, Node* parent) {
  Node& box = scene.CreateNode(name, parent);
  box.AddComponent<platform::RectTransform>();
  scene.CreateNode("place", &box).AddComponent<UiText>();
  Node& picture = scene.CreateNode("picture", &box);
  picture.AddComponent<platform::RectTransform>().size = {10, 10};
  picture.AddComponent<platform::Image>();
  scene.CreateNode("name", &box).AddComponent<UiText>();
  return box;
}

// The order matters: BuildBoard hangs the board on the canvas and hands the ranking to the
// spawner, both made by BuildSpawner, and BuildResults needs the canvas and the ranking.
RaceScene::RaceScene(unsigned more_parts) : SceneServices(kPrefs | kInput | more_parts) {
  scene().CreateNode("camera").AddComponent<platform::Camera>();
  BuildTrack();
  BuildPlayer();
  BuildSpawner();
  BuildBoard();
  BuildResults();
}

void RaceScene::BuildTrack() {
  Node& env_node = scene().CreateNode("environment");
  environment = &env_node.AddComponent<Project::Game::EnviromentBehaviour>();
  points = &scene().CreateNode("points");
  lines = &scene().CreateNode("lines");
  environment->points_transform = points;
  environment->stacks_transform = &scene().CreateNode("stacks");
  environment->line_transfrom = lines;

  // The generator's node as the spawner reads it: the start piece, then the first drift piece
  // with its score marker on child 1. It has no templates, so it lays nothing more.
  Node& generator = scene().CreateNode("generator");
  scene().CreateNode("start", &generator);
  Node& drift = scene().CreateNode("drift 1", &generator);
  scene().CreateNode("exit", &drift);
  first_marker = &scene().CreateNode("marker", &drift).AddComponent<Project::Game::Stack>();
  path = &generator.AddComponent<Project::Game::Path>();
}

void RaceScene::BuildPlayer() {
  player_node = &scene().CreateNode("car");
  auto& renderer = player_node->AddComponent<platform::SpriteRenderer>();
  scene().CreateNode("shadow", player_node).AddComponent<platform::SpriteRenderer>();
  player = &player_node->AddComponent<Project::Game::PlayerBehaviour>();
  player_sprite = MakeSprite("player", 40, 80);
  renderer.sprite = player_sprite;
}

void RaceScene::BuildSpawner() {
  canvas = &scene().CreateNode("canvas");
  canvas->AddComponent<platform::Canvas>();
  name_group = &scene().CreateNode("names", canvas);
  spawner_node = &scene().CreateNode("rivals");
  spawner = &spawner_node->AddComponent<Project::Game::SpawnNPC>();
  spawner->name_group = name_group;
}

void RaceScene::BuildBoard() {
  board = &scene().CreateNode("board", canvas);
  ranking_node = &scene().CreateNode("ranking", board);
  // Created after the ranking node so that it lands at index 1 of the board.
  board_extra = &scene().CreateNode("extra", board);
  board_extra->SetActive(false);
  ranking = &ranking_node->AddComponent<Project::Game::Ranking>();
  player_box = &MakeRankBox(scene(), "player box", ranking_node);
  // Hidden, but still a child of the ranking node, so the box readers count it too.
  player_box->SetActive(false);
  ranking->player_rank_box = player_box;
  ranking->npc_rank_box = Template::FromFunction(
      "rank box", [](platform::Scene& s) -> Node& { return MakeRankBox(s, "rank box", nullptr); });
  spawner->rank = ranking;
}

void RaceScene::BuildResults() {
  results = &scene().CreateNode("results", canvas).AddComponent<StandInResultPanel>();
  results->ListenTo(*ranking);
}

Node& RaceScene::AddPoint(Vec3 at, bool is_right) {
  Node& point = scene().CreateNode("point", points);
  point.set_position(at);
  point.AddComponent<Project::Game::Point>().set_is_right(is_right);
  return point;
}

// Each call makes a new node, and the running count names it, not `number`: calling Marker(3)
// twice on a fresh scene gives "marker 1" and "marker 2", both labelled "3". The angle and the
// label are in place before SetParent is called.
platform::Contact RaceScene::Marker(int number, float multi_angle) {
  Node& marker = scene().CreateNode("marker " + std::to_string(++markers_made_));
  marker.set_tag("Stack");
  auto& shape = marker.AddComponent<platform::BoxCollider>();
  shape.set_trigger(true);
  auto& stack = marker.AddComponent<Project::Game::Stack>();
  stack.multiAngle = multi_angle;
  scene().CreateNode("label", &marker).AddComponent<platform::TextLabel>().text = std::to_string(number);
  stack.SetParent();
  return {&shape, &marker, nullptr};
}

platform::Contact RaceScene::Tagged(const std::string& tag, bool trigger) {
  Node& node = scene().CreateNode(tag);
  node.set_tag(tag);
  auto& shape = node.AddComponent<platform::BoxCollider>();
  shape.set_trigger(trigger);
  return {&shape, &node, nullptr};
}

Project::Game::DrawLine& RaceScene::AddLine(Vec3 from, Vec3 to, float spacing) {
  auto& line = scene().CreateNode("line", lines).AddComponent<Project::Game::DrawLine>();
  // The end points and the spacing have to be set before DrawSmooth, which is called here at once
  // instead of waiting for a frame.
  line.list_local_pos = {from, to};
  line.distance_per_point = spacing;
  line.DrawSmooth();
  return line;
}

Template RaceScene::RivalTemplate(const std::string& name) {
  // `name` is captured by value because the template can outlive this call and its argument.
  return Template::FromFunction(name, [name](platform::Scene& s) -> Node& {
    Node& car = s.CreateNode(name + " body");
    car.AddComponent<platform::SpriteRenderer>().sprite = MakeSprite(name, 30, 60);
    s.CreateNode("shadow", &car).AddComponent<platform::SpriteRenderer>();
    car.AddComponent<CarAI>();
    return car;
  });
}

CarAI& RaceScene::AddRival(const std::string& name, Vec3 at) {
  Node& car = RivalTemplate(name).Instantiate(scene(), at, platform::Quat::Identity(), spawner_node);
  // Replaces the template's "<name> body", so a rival added as "Ann" is found as "Ann".
  car.set_name(name);
  CarAI& rival = *car.GetComponent<CarAI>();
  rival.SetSpeed(0);
  return rival;
}

// Numbering restarts at 1 on every call: passing 3 and then 2 markers shows the rival 1, 2, 3, 1,
// 2. A count of zero passes none.
void RaceScene::PassMarkers(CarAI& rival, int markers) {
  for (int n = 1; n <= markers; ++n) rival.OnTriggerEnter(Marker(n));
}

void RaceScene::PassMarkers(Project::Game::PlayerBehaviour& car, int markers) {
  for (int n = 1; n <= markers; ++n) car.OnTriggerEnter(Marker(n));
}

std::vector<std::string> RaceScene::BoxNames() const {
  std::vector<std::string> names;
  for (Node* box : ranking_node->children()) names.push_back(box->child(2)->GetComponent<UiText>()->text);
  return names;
}

std::vector<std::string> RaceScene::BoxPlaces() const {
  std::vector<std::string> places;
  for (Node* box : ranking_node->children()) places.push_back(box->child(0)->GetComponent<UiText>()->text);
  return places;
}

// Entry i belongs to the same box as entry i of BoxNames and BoxPlaces, as long as the boxes are
// not reordered between the calls.
std::vector<bool> RaceScene::BoxesShown() const {
  std::vector<bool> shown;
  for (Node* box : ranking_node->children()) shown.push_back(box->active_self());
  return shown;
}

}  // namespace test_support
