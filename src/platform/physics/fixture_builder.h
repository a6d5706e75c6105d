#pragma once
// Turns a collider's outline into fixtures on its node's body, stretched by the node's
// world scale. Outlines Box2D cannot take are left out with a notice.
#include <vector>

#include "platform/core/vec3.h"

class b2Body;
class b2Fixture;

namespace platform {

class Collider;

std::vector<b2Fixture*> BuildFixtures(b2Body& body, const Collider& collider, Vec3 scale);

}  // namespace platform
