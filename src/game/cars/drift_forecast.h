#pragma once
// Where the player's car is heading, played forward from now without touching it: the drift
// going on for a while, then a release and the straightening that follows. The drift hint asks it
// whether letting go now, or a moment from now, brings the car onto the road after the turn; the
// autoplayer asks it when letting go is best.
#include "platform/core/quat.h"
#include "platform/core/vec3.h"

namespace platform {
class Node;
}

namespace Project::Game {

class PlayerBehaviour;

// The road after a drift point's turn: where its exit starts and which way it runs. False when
// the point's piece is gone or laid out otherwise.
bool ExitOf(const platform::Node& point, platform::Vec3& origin, platform::Quat& heading);

// How far from the middle of the exit road the car ends up, once straightened, when it lets go
// `delay` seconds from now (0: now). Only for a car drifting round `point`.
float ReleaseOffset(const PlayerBehaviour& car, const platform::Node& point, float delay);

}  // namespace Project::Game
