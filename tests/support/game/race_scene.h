#pragma once
// A tiny race: the environment with its shared parents, the generator's node with a first
// drift piece, the player's car, the rival spawner with its grid and name layer, the live
// ranking on a board with the player's box, a stand-in for the result panels, a main camera,
// scripted input and a simulated clock of 0.02 s frames (one physics step each). Rivals, drift
// points, score markers and smoothed lines are laid by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/cars/car_ai.h"
#include "game/cars/player_behaviour.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/stack.h"
#include "platform/physics/contact.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "support/game/stand_ins.h"
#include "support/platform/notice_capture.h"
#include "support/scene_services.h"
#include "support/test_engine.h"

namespace test_support {

using platform::Node;
using platform::Vec3;
using Project::Game::CarAI;

// A plain sprite of w x h pixels at 100 pixels per unit.
std::shared_ptr<platform::Sprite> MakeSprite(const std::string& name, int w, int h);

// A box as the ranking and the result panels lay it out: child 0 the place label, child 1 the
// picture (an image in a rectangle), child 2 the name label.
Node& MakeRankBox(platform::Scene& scene, const std::string& name, Node* parent);

class RaceScene : public ::testing::Test, protected SceneServices {
 protected:
  static constexpr float kFrame = 0.02f;

  // `more_parts`: services beyond the store and the input (SceneServices::Part).
  explicit RaceScene(unsigned more_parts = 0);

  platform::Scene& scene() { return t.scene(); }
  void Frame() { t.Frame(kFrame); }
  void Frames(int n) { t.Frames(n, kFrame); }
  // The finger goes down or comes up in the next frame.
  void Hold() { script.Add({t.services().time.frame, true, {}}); }
  void Lift() { script.Add({t.services().time.frame, false, {}}); }

  // A drift point under the environment's points.
  Node& AddPoint(Vec3 at, bool is_right = false);
  // What a car meets when it passes a score marker that shows `number`.
  platform::Contact Marker(int number, float multi_angle = 0);
  // A tagged node with a box shape, and the contact a car gets from it.
  platform::Contact Tagged(const std::string& tag, bool trigger);
  // The smoothed line of the next drift: points every `spacing` from `from` to `to`.
  Project::Game::DrawLine& AddLine(Vec3 from, Vec3 to, float spacing = 1);
  // A rival on the grid (a child of the spawner), standing still until released.
  CarAI& AddRival(const std::string& name, Vec3 at);
  // A template of a rival car: sprite renderer, shadow child and CarAI.
  platform::Template RivalTemplate(const std::string& name);
  // Lets the rival pass `markers` score markers numbered 1, 2, ...
  void PassMarkers(CarAI& rival, int markers);
  void PassMarkers(Project::Game::PlayerBehaviour& car, int markers);

  // The rank boxes' names and place labels in sibling order.
  std::vector<std::string> BoxNames() const;
  std::vector<std::string> BoxPlaces() const;
  std::vector<bool> BoxesShown() const;

  test_support::NoticeCapture notices;
  test_support::TestEngine t{*this};

  Project::Game::EnviromentBehaviour* environment = nullptr;
  Node* points = nullptr;
  Node* lines = nullptr;
  Project::Game::Path* path = nullptr;
  Project::Game::Stack* first_marker = nullptr;
  Node* player_node = nullptr;
  Project::Game::PlayerBehaviour* player = nullptr;
  Node* canvas = nullptr;
  Node* name_group = nullptr;
  Node* spawner_node = nullptr;
  Project::Game::SpawnNPC* spawner = nullptr;
  Node* board = nullptr;
  Node* board_extra = nullptr;  // the board's child 1, shown when the race starts
  Node* ranking_node = nullptr;
  Project::Game::Ranking* ranking = nullptr;
  Node* player_box = nullptr;
  StandInResultPanel* results = nullptr;
  std::shared_ptr<platform::Sprite> player_sprite;

 private:
  void BuildTrack();
  void BuildPlayer();
  void BuildSpawner();
  void BuildBoard();
  void BuildResults();
  int markers_made_ = 0;
};

}  // namespace test_support
