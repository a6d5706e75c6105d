#pragma once
// How a place in a race reads: 1st, 2nd, 3rd, and "th" from 4 on (so 11th, but also 21th).
#include <string>

namespace Project::Game {

std::string PlaceLabel(int place);

}  // namespace Project::Game
