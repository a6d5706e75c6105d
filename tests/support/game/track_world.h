#pragma once
// A small track world for the generator, drift point and score marker tests: the environment
// with its three shared parents, a main camera, the generator with a start piece, templates
// with the child layout the game walks, and a bare node standing in for the player's car.
#include <memory>
#include <string>
#include <vector>

#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/anim/animator.h"
#include "platform/core/random_streams.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "support/test_engine.h"

namespace test_support {

using namespace platform;
using Project::Game::DrawLine;
using Project::Game::EnviromentBehaviour;
using Project::Game::Path;
using Project::Game::Point;
using Project::Game::Stack;

inline constexpr Color kFirstColor{0.1f, 0.2f, 0.3f, 1};
inline constexpr Color kSecondColor{0.9f, 0.8f, 0.7f, 1};

// The score label's controller: "is_trigger" moves it from "idle" to "played".
inline std::shared_ptr<const AnimatorController> LabelController() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>("label");
    c->AddState("idle", nullptr);
    c->AddState("played", nullptr);
    c->AddTriggerTransition("is_trigger", "played");
    return c;
  }();
  return controller;
}

inline Node& Child(Scene& scene, Node& parent, std::string name, Vec3 at, Quat rotation = {}) {
  Node& n = scene.CreateNode(std::move(name), &parent);
  n.set_local_position(at);
  n.set_local_rotation(rotation);
  return n;
}

// Drift piece: 0 exit anchor, 1 marker (label, line under it), 2 drift point. `turn` is the
// piece's turn in degrees; the point sits on the inside of the turn.
inline Template DriftTemplate(std::string name, float turn) {
  return Template::FromFunction(name, [name, turn](Scene& scene) -> Node& {
    Node& piece = scene.CreateNode(name);
    Child(scene, piece, "exit", {0, 2, 0}, Quat::FromZ(turn));
    Node& marker = Child(scene, piece, "marker", {0, 1, 0});
    marker.set_tag("Stack");
    marker.AddComponent<Stack>().multiAngle = turn;
    Node& label = Child(scene, marker, "label", {0.5f, 0, 0});
    label.AddComponent<TextLabel>();
    label.AddComponent<Animator>().controller = LabelController();
    Node& line = Child(scene, label, "line", {0, 0, 0});
    line.AddComponent<DrawLine>().list_local_pos = {{0, 0, 0}, {0, 1, 0}, {1, 2, 0}};
    Node& point = Child(scene, piece, "point", {turn > 0 ? -1.2f : 1.2f, 1, 0});
    point.AddComponent<Point>();
    return piece;
  });
}

// A piece that is only an exit anchor `length` ahead (the straight and the finish piece).
inline Template PlainTemplate(std::string name, float length) {
  return Template::FromFunction(name, [name, length](Scene& scene) -> Node& {
    Node& piece = scene.CreateNode(name);
    Child(scene, piece, "exit", {0, length, 0});
    return piece;
  });
}

// Gem piece: 0 exit anchor, 1 its drawing, 2 the group of gem anchors (one of them turned).
inline Template GemPieceTemplate() {
  return Template::FromFunction("gem_piece", [](Scene& scene) -> Node& {
    Node& piece = scene.CreateNode("gem_piece");
    Child(scene, piece, "exit", {0, 3, 0});
    Child(scene, piece, "body", {0, 0, 0});
    Node& group = Child(scene, piece, "gems", {0, 0, 0});
    Child(scene, group, "row_a", {-0.5f, 1, 0});
    Child(scene, group, "row_b", {0, 1.5f, 0}, Quat::FromZ(40));
    Child(scene, group, "row_c", {0.5f, 1, 0});
    return piece;
  });
}

class TrackWorld {
 public:
  // Without the generator the world holds only the environment, the camera and the car.
  explicit TrackWorld(bool with_generator = true) {
    Scene& s = scene();
    Node& camera_node = s.CreateNode("camera");
    camera = &camera_node.AddComponent<Camera>();

    points = &s.CreateNode("points");
    stacks = &s.CreateNode("stacks");
    lines = &s.CreateNode("lines");
    Node& env_node = s.CreateNode("environment");
    env = &env_node.AddComponent<EnviromentBehaviour>();
    env->points_transform = points;
    env->stacks_transform = stacks;
    env->line_transfrom = lines;
    env->listStack = stacks;
    env->list_color = {kFirstColor, kSecondColor};

    car = &s.CreateNode("car");
    car->set_position({100, 100, 0});
    if (!with_generator) return;

    generator = &s.CreateNode("generator");
    Node& start = Child(s, *generator, "start", {0, 0, 0});
    Child(s, start, "exit", {0, 1, 0});
    path = &generator->AddComponent<Path>();
    path->Tracks = {PlainTemplate("unused", 1), PlainTemplate("straight", 1), GemPieceTemplate(),
                    PlainTemplate("finish", 1)};
    path->drifts_left = {DriftTemplate("L0", 30), DriftTemplate("L1", 60), DriftTemplate("L2", -30)};
    path->drifts_right = {DriftTemplate("R0", -30), DriftTemplate("R1", -60), DriftTemplate("R2", 30)};
    path->gem = Template::FromFunction("gem", [](Scene& scene) -> Node& { return scene.CreateNode("gem"); });
    path->followed_car = car;
  }

  Scene& scene() { return t.scene(); }
  void Seed(std::uint64_t seed) { t.services().random->Seed(seed); }
  void Frame() { t.Frame(); }

  // The piece the generator watches: the last drift piece but one.
  Node* Watched() const { return generator->child(generator->child_count() - 4); }
  // Puts the car `distance` from the watched piece (along z, so the distance is exact).
  void CarNearWatched(float distance) { car->set_position(Watched()->position() + Vec3{0, 0, distance}); }
  // Runs one frame with the car on the watched piece: one building step.
  void BuildStep() {
    CarNearWatched(0);
    Frame();
  }

  std::vector<std::string> PieceNames() const {
    std::vector<std::string> names;
    for (const Node* n : generator->children()) names.push_back(n->name());
    return names;
  }
  std::vector<std::string> LabelTexts() const {
    std::vector<std::string> texts;
    for (const Node* n : stacks->children()) texts.push_back(n->GetComponent<TextLabel>()->text);
    return texts;
  }
  int CountNodesNamed(std::string_view name) {
    int count = 0;
    for (const Node* root : scene().roots()) count += CountIn(*root, name);
    return count;
  }

  test_support::TestEngine t;
  Camera* camera = nullptr;
  Node* points = nullptr;
  Node* stacks = nullptr;
  Node* lines = nullptr;
  EnviromentBehaviour* env = nullptr;
  Node* car = nullptr;
  Node* generator = nullptr;
  Path* path = nullptr;

 private:
  static int CountIn(const Node& n, std::string_view name) {
    int count = n.name() == name ? 1 : 0;
    for (const Node* c : n.children()) count += CountIn(*c, name);
    return count;
  }
};

}  // namespace test_support
