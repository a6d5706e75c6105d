#pragma once
// A drift piece's smoothed line: control points in the node's frame turned once into
// evenly spaced world positions along a Catmull-Rom curve. The live ranking measures how
// far a car has come through a drift by the nearest of these positions.
#include <array>
#include <vector>

#include "platform/core/vec3.h"
#include "platform/scene/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace Project::Game {

class DrawLine : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  std::vector<platform::Vec3> list_local_pos;
  float distance_per_point = 0.5f;

  const std::vector<platform::Vec3>& postitions() const { return postitions_; }
  void DrawSmooth();

  static platform::Vec3 CatmullRom(const std::array<platform::Vec3, 4>& p, float i);

 private:
  std::vector<platform::Vec3> postitions_;
};

}  // namespace Project::Game
