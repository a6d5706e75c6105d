#pragma once
// Turns a collider's outline into fixtures on its node's body, stretched by the node's
// world scale. Outlines Box2D cannot take are left out with a notice.
#include <vector>

#include "platform/core/vec3.h"

class b2Body;
class b2Fixture;

namespace platform {

class Collider;

// Adds the fixtures to `fixtures`. A collider rebuilt at every change of scale reuses its list
// rather than allocating a new one.
void BuildFixtures(b2Body& body, const Collider& collider, Vec3 scale, std::vector<b2Fixture*>& fixtures);

}  // namespace platform
