#pragma once
// Sets up a race in the menu and starts it: in race mode it places the rival cars on their
// starting grid, each with its name on screen, and marks the player's car; switched back to
// solo it removes them; at the start it starts the live ranking and releases the rivals.
// Its own node holds the rivals and nothing else. Everyone reaches the ranking through it
// (`Rank()`), and it is the race side that the menu talks to.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec2.h"
#include "platform/core/vec3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace platform {
class ComponentRegistry;
class Material;
class Node;
}  // namespace platform

namespace Project::Game {

class Ranking;

class SpawnNPC : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The spawner of the scene; absent once its node has been destroyed.
  static SpawnNPC* instance() { return instance_.get(); }

  // Editor-set content.
  platform::Ref<Ranking> rank;
  std::shared_ptr<platform::Material> npc_material;
  // Each carries a sprite renderer and a CarAI; its name is the rival's name.
  std::vector<platform::Template> npc;
  // World positions of the starting grid, one rival each.
  std::vector<platform::Vec3> spawn_pos;
  // On a screen-space interface layer: the rivals' name labels and the player's marker.
  platform::Ref<platform::Node> name_group;
  platform::Template select_anim;  // the player's marker
  // The outline round the player's car, shown through the race: it keeps its colour in the
  // grey look of a streak, when every car looks alike, and shows which car is "Me" in a bend
  // where the cars overlap.
  platform::Ref<platform::Node> player_ring;

  Ranking* Rank() const { return rank.get(); }

  // Race mode: the generator builds a race and a fresh set of rivals stands on the grid.
  void Spawn();
  // How many sets Spawn has placed in this scene: each draws the next from the rivals' stream.
  int sets_placed() const { return sets_placed_; }
  // Solo mode: the rivals, their labels and the ranking's boxes go.
  void Clear();
  // The start button: in race mode the ranking starts and the rivals drive off; the labels go.
  void OnActive();
  // The next ranking update comes a full interval from now (the generator adds race pieces).
  void CdRank();
  // Race mode switched on, after Spawn: every rival now on the grid gets this cruising speed.
  void SetRivalSpeed(float speed);

  void Awake() override;

  static constexpr float kMarkerHeight = 0.4f;
  static constexpr float kLabelHeight = 0.35f;
  // How far from a car's centre the name beside it begins: half a car's width and a little.
  static constexpr float kLabelBeside = 0.26f;
  static constexpr float kLabelFontSize = 30.0f;
  static constexpr const char* kLabelName = "npc (i)";

 private:
  // The first drift's turn, which sets the side of the rivals' first approach margin.
  float FirstDriftTurn() const;
  platform::Vec3 ScreenPoint(platform::Vec3 world) const;
  void PlacePlayerMarker();
  void AddNameLabel(const std::string& name, platform::Vec3 grid_position);
  // The label's place nearest `at` (screen pixels, its centre) that leaves its box of `size` clear
  // of the screen's controls, at most `reach` pixels up or down.
  platform::Vec3 ClearOfControls(platform::Vec3 at, platform::Vec2 size, float reach) const;
  void DestroyRivals();

  static thread_local platform::Ref<SpawnNPC> instance_;
  int sets_placed_ = 0;
};

}  // namespace Project::Game
