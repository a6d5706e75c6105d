#include "player_scene.h"

#include <array>

#include "game/track/draw_line.h"
#include "platform/anim/animator_controller.h"

namespace test_support {

using platform::Template;

// Each trigger leads to a state of the same name, so the animator's current state tells which
// signal arrived last. The states have no clips. One controller is built on first use and shared
// by all animators that ask for it, hence const.
std::shared_ptr<const platform::AnimatorController> SignalController() {
  static const auto controller = [] {
    auto c = std::make_shared<platform::AnimatorController>("signals");
    c->AddState("idle", nullptr);
    for (const char* trigger : {"zoom_in", "zoom_out", "is_trigger"}) {
      c->AddState(trigger, nullptr);
      c->AddTriggerTransition(trigger, trigger);
    }
    // Clearing the bool leads to "idle", not back to the state held before the selection.
    c->AddState("selected", nullptr);
    c->AddBoolTransition("is_select", true, "selected");
    c->AddBoolTransition("is_select", false, "idle");
    return c;
  }();
  return controller;
}

namespace {

// The samples are all zero; clips made here differ only by name.
std::shared_ptr<const platform::AudioClip> Clip(const char* name) {
  const std::array<float, 4> silence{};
  return platform::AudioClip::FromSamples(name, silence, 1, 8000);
}

}  // namespace

// The clips come first because BuildCar copies their pointers into the car; set later, they would
// leave the car with empty ones.
PlayerScene::PlayerScene() : SceneServices(kPrefs | kResources | kInput | kAnimation | kVibration | kAudio) {
  hit_clip = Clip("hit");
  gem_clip = Clip("gem");
  BuildEnvironment();
  BuildRace();
  BuildCamera();
  BuildCar();
  BuildStandIns();
}

// Points, stacks and lines each get an empty root node of their own for the environment to refer
// to.
void PlayerScene::BuildEnvironment() {
  Node& node = scene().CreateNode("environment");
  environment = &node.AddComponent<Project::Game::EnviromentBehaviour>();
  environment->list_color = {platform::Color(0.2f, 0.4f, 0.6f), platform::Color(0.9f, 0.3f, 0.1f)};
  environment->points_transform = &scene().CreateNode("points");
  environment->stacks_transform = &scene().CreateNode("stacks");
  environment->line_transfrom = &scene().CreateNode("lines");
  path = &scene().CreateNode("path").AddComponent<Project::Game::Path>();
}

void PlayerScene::BuildRace() {
  auto& spawner = scene().CreateNode("race").AddComponent<Project::Game::SpawnNPC>();
  ranking = &scene().CreateNode("ranking").AddComponent<Project::Game::Ranking>();
  spawner.rank = ranking;
}

// Dereferences the car and the ranking, so it must run after BuildCar and BuildRace.
void PlayerScene::BuildStandIns() {
  events = &scene().CreateNode("menu").AddComponent<StandInMenu>();
  events->ListenTo(*car);
  results = &scene().CreateNode("results").AddComponent<StandInResultPanel>();
  results->ListenTo(*ranking);
}

// The camera's node starts inactive. Its animator has the signal controller, so a trigger set on
// it can be read back as a state.
void PlayerScene::BuildCamera() {
  camera = &scene().CreateNode("camera");
  camera->SetActive(false);
  virtual_camera = &camera->AddComponent<platform::VirtualCamera>();
  camera_anim = &camera->AddComponent<platform::Animator>();
  camera_anim->controller = SignalController();
}

// Needs BuildCamera to have run, or the car would be given no camera animator. The effects, sounds
// and trail are children of the car's node, while the two line images are roots.
void PlayerScene::BuildCar() {
  car_node = &scene().CreateNode("car");
  car_node->AddComponent<platform::SpriteRenderer>();
  scene().CreateNode("shadow", car_node).AddComponent<platform::SpriteRenderer>();
  car = &car_node->AddComponent<Project::Game::PlayerBehaviour>();
  car->camera_anim = camera_anim;

  smoke = &scene().CreateNode("smoke", car_node).AddComponent<platform::ParticleEffect>();
  wind = &scene().CreateNode("wind", car_node).AddComponent<platform::ParticleEffect>();
  car->smoke = smoke;
  car->wind_effect = wind;
  drift_audio = &scene().CreateNode("drift_audio", car_node).AddComponent<platform::AudioSource>();
  drift_audio->set_volume(0);
  select_audio = &scene().CreateNode("select_audio", car_node).AddComponent<platform::AudioSource>();
  car->drift_audio = drift_audio;
  car->select_audio = select_audio;
  car->level_up_audio = &scene().CreateNode("level_up_audio", car_node).AddComponent<platform::AudioSource>();
  car->hit_clip = hit_clip;
  car->gem_collect = gem_clip;

  // Both line images start hidden, so a test can tell when one of them has been shown.
  Node& line = scene().CreateNode("line_img");
  Node& line_shadow = scene().CreateNode("line_sd_img");
  line.SetActive(false);
  line_shadow.SetActive(false);
  car->line_img = &line;
  car->line_sd_img = &line_shadow;

  // The trail handed to the car sits on an inactive node, and `trail` keeps pointing at this one.
  Node& trail_node = scene().CreateNode("trail", car_node);
  trail = &trail_node.AddComponent<platform::Trail>();
  trail_node.SetActive(false);
  car->trailPrefect = trail;

  // The function makes a root node with a fixed name, which is what CountNodes looks for; its
  // emitter is already playing.
  car->wheel_smoke = Template::FromFunction("wheel_smoke", [](platform::Scene& s) -> Node& {
    Node& root = s.CreateNode("wheel_smoke");
    s.CreateNode("emitter", &root).AddComponent<platform::ParticleEffect>().Play();
    return root;
  });
  car->burn =
      Template::FromFunction("burn", [](platform::Scene& s) -> Node& { return s.CreateNode("burn"); });
  // Straightening pulls fully towards the heading the markers set, with no lean.
  car->rot_anim = platform::Curve::Linear(0, 0, 1, 0);
  // Flat at 1 from 0 to 1, as the curve above is flat at 0, so the result does not depend on the
  // progress along it.
  car->look_anim = platform::Curve::Linear(0, 1, 1, 1);
}

// Makes a "drift" root with the children exit, marker and point, in that order. Only the point is
// placed; the marker stays at its default position until the caller moves it through the returned
// pointers.
DriftPiece PlayerScene::AddDriftPiece(Vec3 point_position, bool is_right, int number, float multi_angle) {
  Node& piece = scene().CreateNode("drift");
  scene().CreateNode("exit", &piece);
  DriftPiece made;
  made.marker = &scene().CreateNode("marker", &piece);
  made.marker->set_tag("Stack");
  made.marker_shape = &made.marker->AddComponent<platform::BoxCollider>();
  made.marker_shape->set_trigger(true);
  made.stack = &made.marker->AddComponent<Project::Game::Stack>();
  made.stack->multiAngle = multi_angle;
  Node& label = scene().CreateNode("label", made.marker);
  // The number is stored as label text, so 3 becomes "3".
  label.AddComponent<platform::TextLabel>().text = std::to_string(number);
  scene().CreateNode("line", &label).AddComponent<Project::Game::DrawLine>();
  made.point = &scene().CreateNode("point", &piece);
  made.point->set_position(point_position);
  made.point->AddComponent<Project::Game::Point>().set_is_right(is_right);
  made.point->AddComponent<platform::Animator>().controller = SignalController();
  return made;
}

// The tag is also the node's name, so CountNodes(tag) finds these nodes. Without `trigger` the box
// is an ordinary collider.
Node& PlayerScene::AddTagged(const std::string& tag, Vec3 position, bool trigger) {
  Node& node = scene().CreateNode(tag);
  node.set_tag(tag);
  node.set_position(position);
  node.AddComponent<platform::BoxCollider>().set_trigger(trigger);
  return node;
}

// Looks at roots only, so "smoke" under the car is not counted. Nodes already being destroyed may
// still be listed and are left out: two "burn" roots, one of them going, count as 1.
int PlayerScene::CountNodes(const std::string& name) {
  int count = 0;
  for (const Node* root : t.scene().roots())
    if (root->name() == name && !root->destroying()) ++count;
  return count;
}

}  // namespace test_support
